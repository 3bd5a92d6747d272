#include "lists/ui/function_list_io.h"

#include "main/file_writing.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "lists/function_list_file.h"
#include "main/main_mw.h"
#include "main/seams.h"

namespace {

const QString kSaveTitle = QStringLiteral("Funkcijų sąrašo išsaugojimas");
const QString kLoadTitle = QStringLiteral("Funkcijų sąrašo užkrovimas");
const QString kFilter = QStringLiteral("Funkcijų sąrašai (*.fs)");

std::vector<std::string> ListItems() {
    std::vector<std::string> items;
    items.reserve(mw->FunctionCount());
    for (int i = 0; i < mw->FunctionCount(); ++i) items.push_back(mw->FunctionItem(i));
    return items;
}

// Leaves no item selected, as every replacement of the whole list does.
void ReplaceList(const std::vector<std::string>& items) {
    for (int i = mw->FunctionCount() - 1; i >= 0; --i) mw->DeleteFunction(i);
    for (const std::string& item : items) mw->AppendFunction(item);
}

}  // namespace

SaveResult SaveFunctionList() {
    const QString name = seams::SaveFileName(mw, kSaveTitle, kFilter);
    if (name.isEmpty()) return SaveResult::Cancelled;
    seams::NoteChosenFile(name, seams::ChosenFile::kList);

    const std::string text = plotaris::FunctionListFileText(ListItems());
    // Written beside the target and renamed over it only when complete, so a failure leaves an
    // earlier file whole. Unbuffered, because commit() would rename a file whose buffered last
    // write failed, and a short write tried again gives the system's reason (a full disk).
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        ReportFileError("Cannot create file", name, file.errorString());
        return SaveResult::Failed;
    }
    if (!WriteAndCommit(file, name, text.data(), static_cast<qint64>(text.size())))
        return SaveResult::Failed;
    return SaveResult::Saved;
}

void SaveFlClick() {
    SaveFunctionList();
}

void LoadFlClick() {
    // Taken before the dialog, to bring the list back when the file is refused.
    const std::string kept = plotaris::WholeListText(ListItems());

    const QString name = seams::OpenFileName(mw, kLoadTitle, kFilter);
    if (name.isEmpty()) return;
    seams::NoteChosenFile(name, seams::ChosenFile::kList);

    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportFileError("Cannot open file", name, file.errorString());
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ReportFileError("Cannot read file", name, file.errorString());
        return;
    }

    const auto items =
        plotaris::FunctionListItems(std::string_view(bytes.constData(), bytes.size()));
    if (!items) {
        ReplaceList(plotaris::SplitLines(kept));
        seams::ErrorBox(QStringLiteral("Plotaris"),
                        QStringLiteral("Šitoje byloje nėra funkcijų sąrašo"));
        return;
    }
    ReplaceList(*items);
}
