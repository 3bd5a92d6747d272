// Unit exit: the exit window TExit_W, which asks whether the list is saved before the run ends.
#include "lists/ui/exit_w.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "lists/ui/function_list_io.h"
#include "resources/pictures.h"
#include "windows/answering_window.h"
#include "windows/window_style.h"

TExit_W* Exit_W = nullptr;

namespace {

// None is a default button: Enter answers only through the button that has the focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x) {
    return window_style::MakeButton(parent, name, text, QRect(x, 96, 75, 25));
}

}  // namespace

TExit_W::TExit_W(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Exit_W"));
    window_style::Apply(
        this, {QStringLiteral("Plotaris"), window_style::Frame::kDialog,
               /*closeBox=*/true, /*staysOnTop=*/true, QSize(355, 138), QPoint(257, 268)});

    Image1 =
        window_style::MakePicture(this, "Image1", pictures::QuestionMark(), QRect(8, 32, 36, 37));
    Label1 = window_style::MakeMessageLabel(
        this, "Label1", QStringLiteral(" Ar norite išsaugoti funkcijų sąrašą?"), 48, 40);

    Button1 = MakeButton(this, "Button1", QStringLiteral("Taip"), 16);
    Button2 = MakeButton(this, "Button2", QStringLiteral("Ne"), 136);
    Button3 = MakeButton(this, "Button3", QStringLiteral("Atsisakyti"), 264);
    connect(Button1, &QPushButton::clicked, this, &TExit_W::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TExit_W::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TExit_W::Button3Click);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    Button1->setFocus();
}

TExit_W::~TExit_W() {
    ForgetInstance(Exit_W, this);
}

void TExit_W::SetFunctionList(const plotaris::FunctionList* list, QWidget* dialogParent) {
    list_ = list;
    dialogParent_ = dialogParent;
}

void TExit_W::ShowAndFocus() {
    window_style::Present(this);
}

void TExit_W::Button1Click() {
    if (list_ &&
        list_files::SaveFunctionList(*list_, dialogParent_) == list_files::SaveResult::Failed)
        return;
    emit RunEnds();
}

void TExit_W::Button2Click() {
    emit RunEnds();
}

void TExit_W::Button3Click() {
    hide();
    // Without a window manager nothing gives the main window the keys back by itself.
    if (dialogParent_ && dialogParent_->isVisible()) dialogParent_->window()->activateWindow();
}

void TExit_W::closeEvent(QCloseEvent* event) {
    Button3Click();
    event->accept();
}
