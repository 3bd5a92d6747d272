// The list commands' glue: the function list saved to a list file and loaded back.
#include "lists/ui/function_list_io.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "lists/function_list.h"
#include "lists/function_list_file.h"
#include "lists/list_limits.h"
#include "lists/ui/file_writing.h"
#include "windows/questions.h"

namespace list_files {

namespace {

const QString kSaveTitle = QStringLiteral("Funkcijų sąrašo išsaugojimas");
const QString kLoadTitle = QStringLiteral("Funkcijų sąrašo užkrovimas");
// The pattern in brackets is what the dialog matches. Saving and loading share it, so a list saved
// with this ending is offered again when loading.
const QString kFilter = QStringLiteral("Funkcijų sąrašai (*.fs)");

// Why a list is not written; nothing is written then, so no file that loading would refuse ever
// counts as saved.
QString WriteRefusal(const plotaris::ListWriteCheck& check) {
    // check.item counts from zero and the user's numbering from one, so item 0 is shown as Nr. 1.
    // FileTooLarge concerns the whole list and leaves the number out.
    const QString number = QString::number(check.item + 1);
    QString why;
    switch (check.problem) {
        case plotaris::ListWriteProblem::LineEnd:
            why = QStringLiteral("funkcija Nr. %1 turi eilutės pabaigos arba nulinį simbolį")
                      .arg(number);
            break;
        case plotaris::ListWriteProblem::ItemTooLong:
            why = QStringLiteral("funkcija Nr. %1 ilgesnė nei %2 simbolių")
                      .arg(number, QString::number(plotaris::kMaxListItemBytes));
            break;
        case plotaris::ListWriteProblem::FileTooLarge:
            why = QStringLiteral("byla būtų didesnė nei %1 B")
                      .arg(QString::number(plotaris::kMaxListFileBytes));
            break;
        // Not reached from SaveFunctionList, which calls this only for a problem it found; the
        // sentence below would get an empty reason.
        case plotaris::ListWriteProblem::None:
            break;
    }
    // The reasons above are clauses without a capital or full stop because they are set into the
    // middle of this sentence.
    return QStringLiteral("Sąrašo išsaugoti negalima: %1, o tokio sąrašo nebūtų galima pakrauti.")
        .arg(why);
}

void RefuseToLoad(const QString& why) {
    questions::ErrorBox(QStringLiteral("Plotaris"), why);
}

}  // namespace

// The check comes before the dialog, so the user is not asked to name a file for a list that
// cannot be written. The same items are checked and then written, so what passed the check is what
// goes to the file.
SaveResult SaveFunctionList(const plotaris::FunctionList& list, QWidget* dialogParent) {
    const std::vector<std::string> items = plotaris::AllFunctions(list);
    const plotaris::ListWriteCheck check = plotaris::CheckListForWriting(items);
    if (check.problem != plotaris::ListWriteProblem::None) {
        questions::ErrorBox(QStringLiteral("Plotaris"), WriteRefusal(check));
        return SaveResult::Failed;
    }

    const QString name = questions::SaveFileName(dialogParent, kSaveTitle, kFilter);
    // An empty name means no file was chosen; returning here keeps it from being noted as the last
    // choice.
    if (name.isEmpty()) return SaveResult::Cancelled;
    questions::NoteChosenFile(name, questions::ChosenFile::kList);
    // WriteUserFile has already reported a failure, so no second message is shown.
    if (!WriteUserFile(name, plotaris::FunctionListFileText(items))) return SaveResult::Failed;
    return SaveResult::Saved;
}

void LoadFunctionList(plotaris::FunctionList& list, QWidget* dialogParent) {
    // Taken before the dialog. The items change only with a valid list; a file that is not one
    // sets these same items again, which leaves none selected, as every load does.
    const std::string kept = plotaris::WholeListText(plotaris::AllFunctions(list));

    const QString name = questions::OpenFileName(dialogParent, kLoadTitle, kFilter);
    if (name.isEmpty()) return;
    questions::NoteChosenFile(name, questions::ChosenFile::kList);

    using plotaris::files::Status;
    // NativePath gives the name the file is opened by, while the reports below use the name as
    // chosen. The limit is the size WriteRefusal names when saving, so both directions depend on
    // one constant.
    const plotaris::files::ReadResult file =
        plotaris::files::ReadRegularFile(NativePath(name), {.limit = plotaris::kMaxListFileBytes});
    // Only Ok leads on to parsing. The other statuses return before the list is touched, so its
    // items and selection stay as they were.
    switch (file.outcome.status) {
        case Status::Ok:
            break;
        case Status::NotRegular:
            RefuseToLoad(
                QStringLiteral("Šita byla nėra paprasta byla (tai kanalas, įrenginys ar "
                               "lizdas), o funkcijų sąrašas skaitomas tik iš paprastos "
                               "bylos."));
            return;
        case Status::Changed:
            RefuseToLoad(
                QStringLiteral("Šita byla pasikeitė tuo metu, kai buvo skaitoma, todėl "
                               "funkcijų sąrašas nepakrautas; pabandykite dar kartą."));
            return;
        case Status::TooLarge:
            RefuseToLoad(QStringLiteral("Šita byla per didelė funkcijų sąrašui: sąrašo byla gali "
                                        "būti ne didesnė kaip %1 B.")
                             .arg(QString::number(plotaris::kMaxListFileBytes)));
            return;
        // created picks the wording here: true gives "Cannot read file", false gives "Cannot open
        // file".
        default:
            ReportFileOutcome(file.outcome.created ? "Cannot read file" : "Cannot open file", name,
                              file.outcome);
            return;
    }

    const plotaris::ListRead read = plotaris::ReadFunctionList(file.bytes);
    switch (read.problem) {
        case plotaris::ListReadProblem::None:
            plotaris::ReplaceFunctions(list, read.items);
            return;
        case plotaris::ListReadProblem::NotAList:
            // kept is one joined text, so SplitLines divides it into items again. This runs before
            // the message, so the list is already settled while the box is open.
            plotaris::ReplaceFunctions(list, plotaris::SplitLines(kept));
            RefuseToLoad(QStringLiteral("Šitoje byloje nėra funkcijų sąrašo"));
            return;
        // read.line is shown unchanged, whereas WriteRefusal adds one to its index: a line value
        // of 3 appears as Nr. 3.
        case plotaris::ListReadProblem::ItemTooLong:
            RefuseToLoad(
                QStringLiteral("Šitoje byloje per ilga funkcija (eilutė Nr. %1): sąrašo "
                               "funkcija gali būti ne ilgesnė kaip %2 simbolių, kad jos "
                               "brėžimas neužtruktų.")
                    .arg(QString::number(read.line), QString::number(plotaris::kMaxListItemBytes)));
            return;
    }
}

}  // namespace list_files
