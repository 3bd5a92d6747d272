// Unit7: the function value window, TFv.
#include "windows/unit7_fv.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <string>

#include "engine/engine.h"
#include "engine/number_format.h"
#include "lists/settings_state.h"
#include "windows/answering_window.h"
#include "windows/questions.h"
#include "windows/rules/decimal_separator.h"
#include "windows/rules/number_reading.h"
#include "windows/window_placement.h"
#include "windows/window_style.h"

TFv* Fv = nullptr;

TFv::TFv(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Fv"));
    window_style::Apply(this,
                        {QStringLiteral("Reikšmė"), window_style::Frame::kSingle,
                         /*closeBox=*/true, /*staysOnTop=*/true, QSize(202, 58), QPoint(236, 284)});

    // The captions stop a pixel short of the boxes beside them, so that their ink never meets
    // the box's text (a minus against the bar of «=»).
    Label2 = window_style::MakeLabel(this, "Label2", QStringLiteral("X="), 8, 12, 15);

    Xv = new QLineEdit(this);
    Xv->setObjectName(QStringLiteral("Xv"));
    Xv->setGeometry(24, 8, 81, 23);
    QFont xvFont(QStringLiteral("Times New Roman"));
    xvFont.setStyleHint(QFont::Serif);
    xvFont.setPixelSize(13);
    Xv->setFont(xvFont);
    Xv->installEventFilter(this);
    Xv->setAccessibleName(QStringLiteral("X="));
    Label2->setBuddy(Xv);

    Button1 = window_style::MakeButton(this, "Button1", QStringLiteral("Skaičiuoti"),
                                       QRect(112, 8, 75, 17));
    connect(Button1, &QPushButton::clicked, this, &TFv::Button1Click);

    Label1 = window_style::MakeLabel(this, "Label1", QStringLiteral("F(x)="), 8, 40, 23);

    // A fixed box: a longer value is cut off at its right edge.
    Result = new QLabel(this);
    Result->setObjectName(QStringLiteral("Result"));
    Result->setGeometry(32, 40, 161, 13);
    // The value can be selected and copied (Ctrl+C or the context menu); a click gives it the
    // focus, Tab still goes only between Xv and Button1.
    Result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Result->setFocusPolicy(Qt::ClickFocus);
    // A screen reader reads the value itself as the control's name, with its caption beside it.
    Result->setAccessibleDescription(Label1->text());
    Label1->setBuddy(Result);

    setTabOrder(Xv, Button1);
    Xv->setFocus();
    FormCreate();
}

void TFv::FormCreate() {
    // The main window was made first: its creation read the settings file.
    if (!plotaris::SettingsLoaded) return;
    const std::optional<plotaris::Settings> settings =
        plotaris::DecodeSettings(plotaris::SettingsRecord);
    if (!settings) return;
    move(settings->FvLeft, settings->FvTop);
    KeepOnScreen(this);
}

TFv::~TFv() {
    ForgetInstance(Fv, this);
}

void TFv::SetFunctionTextSource(std::function<std::string()> source) {
    functionText_ = std::move(source);
}

bool TFv::eventFilter(QObject* watched, QEvent* event) {
    // Filters see events before the box does, even while the window waits disabled.
    if (isEnabled() && watched == Xv && event->type() == QEvent::KeyPress)
        XvKeyPress(static_cast<QKeyEvent*>(event)->key());
    // Every key, Enter included, still reaches the box.
    return QWidget::eventFilter(watched, event);
}

void TFv::XvKeyPress(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ComputeValue();
}

void TFv::Button1Click() {
    ComputeValue();
}

void TFv::ShowMessage(const QString& text) {
    emit MessageAsked(text);
}

void TFv::ComputeValue() {
    engine::EvalError = 0;
    long double x = 0.0L;
    if (!plotaris::ReadX(Xv->text().toStdString(), x)) {
        ShowMessage(QStringLiteral("X reikšmė turi būti skaičius"));
        return;
    }
    engine::XValue = x;

    // As typed: the engine lower-cases the letters itself.
    const std::string text = functionText_ ? functionText_() : std::string();
    if (text.empty()) {
        ShowMessage(QStringLiteral("Funkcijos laukelis tuščias!!!"));
        return;
    }

    long double value = 0.0L;
    try {
        value = engine::EvaluateExpression(text);
    } catch (const engine::FloatingPointError& error) {
        questions::PlatformError(QString::fromUtf8(error.what()));
        return;
    }

    if (engine::EvalError >= 10) {
        emit SyntaxError();
        return;
    }
    if (engine::EvalError == 0) {
        Result->setText(
            QString::fromStdString(engine::FormatGeneral(value, plotaris::DecimalSeparator())));
        window_style::FitText(Result);
    } else {
        // No value at this x: an earlier value beside the new x would mislead.
        Result->clear();
    }
}
