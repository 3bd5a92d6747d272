// The start-up: the ten windows made in their order and connected, the one place that wires them.
#include "main/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QFontInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QWindow>

#include "lists/ui/exit_w.h"
#include "lists/ui/file_writing.h"
#include "main/main_mw.h"
#include "windows/questions.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit5_zw.h"
#include "windows/unit6_cw.h"
#include "windows/unit7_fv.h"
#include "windows/unit8_db1.h"
#include "windows/window_placement.h"
#include "windows/window_style.h"

namespace {

// The menu bar's overflow button asks the style for a standard icon at its creation, and loading
// that picture file makes Qt load every image format plugin at start-up. The button shows only in
// a menu bar too narrow for its items, which ours never is; a drawn chevron costs nothing.
class DrawnExtensionIconStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton &&
            icon != SP_ToolBarVerticalExtensionButton) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        QPixmap chevron(16, 16);
        chevron.fill(Qt::transparent);
        QPainter painter(&chevron);
        painter.setPen(QPen(QColor(0, 0, 0), 1));
        if (icon == SP_ToolBarVerticalExtensionButton) {
            painter.rotate(90);
            painter.translate(0, -16);
        }
        for (const int x : {4, 8}) {
            painter.drawLine(x, 4, x + 3, 8);
            painter.drawLine(x + 3, 8, x, 12);
        }
        return QIcon(chevron);
    }
};

// Qt's own dialogs draw in the application's face, the desktop's generic sans-serif. Where
// fontconfig resolves that to a monospaced face (Liberation Mono, with fonts-liberation alone),
// they take the sans-serif face the program's windows ask for instead.
void UseAProportionalFace() {
    QFont font = QApplication::font();
    if (!QFontInfo(font).fixedPitch()) return;
    font.setFamilies({window_style::SmallFont().family()});
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

}  // namespace

namespace {

void CreateMainWindow() {
    // Once per application; asking for the current style first would make the default one.
    static const QCoreApplication* styled = nullptr;
    if (styled != QCoreApplication::instance()) {
        QApplication::setStyle(new DrawnExtensionIconStyle);
        styled = QCoreApplication::instance();
    }
    UseAProportionalFace();
    mw = new Tmw;
    mw->winId();
    KeepFramePosition(mw);
}

void CreateOtherWindows() {
    exps_h = new Texps_h;
    DialogBox = new TDialogBox;
    using_h = new Tusing_h;
    zw = new Tzw;
    cw = new Tcw;
    Fv = new TFv;
    Exit_W = new TExit_W;
    db1 = new Tdb1;
    db2 = new Tdb2;
    ConnectWindows();
    questions::NativePathOf = NativePath;
    QApplication::setWindowIcon(mw->windowIcon());
}

// Whenever `sender` emits `signal`, the window of `waits` waits on `answering`, which is shown.
template <typename Sender, typename Signal>
void AskOn(Sender* sender, Signal signal, WaitingWindow* waits, AnsweringWindow* answering) {
    QObject::connect(sender, signal, waits,
                     [waits, answering = QPointer<AnsweringWindow>(answering)] {
                         if (answering) waits->Ask(answering);
                     });
}

// Qt polishes every new widget on its first pass through the event loop, shown or not; for the
// nine hidden windows that would match and load the faces of their texts and draw the syntax
// table at start. They are polished when they are first shown instead, as every widget is
// before it shows: the windows and their order stay as they are, only that work waits.
void PolishWhenShown(QWidget* window) {
    QCoreApplication::removePostedEvents(window, QEvent::PolishRequest);
    for (QWidget* child : window->findChildren<QWidget*>())
        QCoreApplication::removePostedEvents(child, QEvent::PolishRequest);
}

// The longest the start waits for the window system to expose the main window.
constexpr int kExposeWaitMs = 250;

}  // namespace

void StartProgram() {
    questions::KeepDialogHistoryInItsPlace();
    CreateMainWindow();
    mw->show();
    // The main window is drawn before the other nine are made: their labels measure their texts
    // in faces the first window does not use, and matching and loading those would delay it.
    // Input waits until every window exists.
    QElapsedTimer waited;
    waited.start();
    QWindow* window = mw->windowHandle();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } while (window != nullptr && !window->isExposed() && waited.elapsed() < kExposeWaitMs);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    CreateOtherWindows();
    for (QWidget* window :
         std::initializer_list<QWidget*>{exps_h, DialogBox, using_h, zw, cw, Fv, Exit_W, db1, db2})
        PolishWhenShown(window);
}

void ConnectWindows() {
    // Who waits on whom, each answering window's Shown and Answered tied to its waiting window.
    // The main window waits on these while they are shown, and the last of them answered gives it
    // back; the value window waits on its message window, whose answer gives the keys back to the
    // X box.
    auto* mainWaits = new WaitingWindow(mw);
    for (AnsweringWindow* answering :
         {static_cast<AnsweringWindow*>(DialogBox), static_cast<AnsweringWindow*>(zw),
          static_cast<AnsweringWindow*>(cw), static_cast<AnsweringWindow*>(db2)})
        mainWaits->WaitsOn(answering);
    // Without a window manager the activation is not delivered again.
    QObject::connect(mainWaits, &WaitingWindow::ControlBack, mw, &Tmw::FormActivate);
    auto* valueWaits = new WaitingWindow(Fv, Fv->Xv);
    valueWaits->WaitsOn(db1);

    // The main window's menu.
    QObject::connect(mw, &Tmw::ExpressionHelpAsked, exps_h,
                     [help = exps_h] { window_style::Present(help); });
    QObject::connect(mw, &Tmw::UsageHelpAsked, using_h,
                     [help = using_h] { window_style::Present(help); });
    QObject::connect(mw, &Tmw::ExitAsked, Exit_W, &TExit_W::ShowAndFocus);
    QObject::connect(mw, &Tmw::ValueWindowAsked, Fv,
                     [value = Fv] { window_style::Present(value); });
    AskOn(mw, &Tmw::ZoomAsked, mainWaits, zw);
    AskOn(mw, &Tmw::ColourAsked, mainWaits, cw);

    // The messages of plotting and of the value window.
    AskOn(mw, &Tmw::EmptyText, mainWaits, db2);
    AskOn(mw, &Tmw::SyntaxError, mainWaits, DialogBox);
    AskOn(Fv, &TFv::SyntaxError, mainWaits, DialogBox);
    QObject::connect(Fv, &TFv::MessageAsked, valueWaits,
                     [valueWaits, messages = QPointer<Tdb1>(db1)](const QString& text) {
                         if (!messages) return;
                         messages->SetMessage(text);
                         valueWaits->Ask(messages);
                     });

    // The answers that do more than give control back.
    QObject::connect(DialogBox, &TDialogBox::HelpAsked, exps_h,
                     [help = exps_h] { window_style::Present(help); });
    // The main window first, then the syntax help, which keeps the colour for the rest of the run.
    QObject::connect(cw, &Tcw::ColourChosen, mw, &Tmw::SetBackgroundColour);
    QObject::connect(cw, &Tcw::ColourChosen, exps_h, &Texps_h::SetColour);

    Fv->SetFunctionTextSource([main = mw] { return main->FunctionText(); });
    mw->SetValueWindow(Fv);

    Exit_W->SetFunctionList(mw, mw);
    QObject::connect(Exit_W, &TExit_W::RunEnds, mw, &Tmw::EndRun);
}
