// Unit5: the zoom window, Tzw.
#include "windows/unit5_zw.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <limits>
#include <optional>

#include "windows/questions.h"
#include "windows/rules/integer_reading.h"
#include "windows/rules/state.h"
#include "windows/window_style.h"

Tzw* zw = nullptr;

namespace {

// The outer size is the text box's plus 6 x 41, so that a frame of 3 px a side under a 19 px
// caption just holds both controls. Qt sizes the client area, which is what that frame leaves;
// the window manager adds its own frame around it.
constexpr QSize kOuterExtra(6, 41);
constexpr QSize kClassicFrame(6, 25);

plotaris::IntegerReading ReadText(const QLineEdit* edit) {
    return plotaris::ReadInteger(edit->text().toStdString());
}

// What Enter takes: a whole natural number that Scale's 16 bits hold.
bool Acceptable(const plotaris::IntegerReading& r) {
    return r.whole && r.value >= 1 && r.value <= std::numeric_limits<std::uint16_t>::max();
}

// A 16-bit store keeps the low bits of the two's complement: 70000 gives 4464, -5 gives 65531.
std::uint16_t LowBits(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value));
}

std::optional<QAbstractSlider::SliderAction> SbKeyAction(int key) {
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return std::nullopt;
    }
}

}  // namespace

Tzw::Tzw(QWidget* parent) : AnsweringWindow(parent) {
    setObjectName(QStringLiteral("zw"));
    // A dialog to the window manager, so that it belongs to the main window, which waits on it.
    window_style::Apply(
        this, {QStringLiteral("Didinimas"), window_style::Frame::kDialog,
               /*closeBox=*/false, /*staysOnTop=*/true, QSize(121, 36), QPoint(301, 160)});

    xr = new QLineEdit(this);
    xr->setObjectName(QStringLiteral("xr"));
    xr->setGeometry(0, 0, 121, 20);
    // A longer paste is cut at the bound.
    xr->setMaxLength(plotaris::kZoomTextLimit);
    xr->installEventFilter(this);
    connect(xr, &QLineEdit::textChanged, this, &Tzw::xrChange);
    xr->setAccessibleName(QStringLiteral("Didinimas"));

    Sb = new QScrollBar(Qt::Horizontal, this);
    Sb->setObjectName(QStringLiteral("Sb"));
    Sb->setGeometry(0, 24, 121, 12);
    Sb->setRange(1, 1999999999);
    Sb->setSingleStep(1);
    Sb->setPageStep(2);
    Sb->setFocusPolicy(Qt::StrongFocus);
    Sb->installEventFilter(this);
    Sb->setAccessibleName(QStringLiteral("Didinimo slankiklis"));
    // The action has moved the slider but not yet its value: that is the position it gives.
    connect(Sb, &QScrollBar::actionTriggered, this,
            [this](int) { SbScroll(Sb->sliderPosition()); });
    // The end of a drag repeats the position.
    connect(Sb, &QScrollBar::sliderReleased, this, [this] { SbScroll(Sb->value()); });

    setTabOrder(xr, Sb);
    xr->setFocus();

    FormCreate();
}

Tzw::~Tzw() {
    ForgetInstance(zw, this);
}

void Tzw::FormCreate() {
    xr->setText(QString::number(plotaris::Scale));
    Sb->setValue(plotaris::Scale);
    accepted_ = plotaris::Scale;
    setFixedSize(xr->size() + kOuterExtra - kClassicFrame);
}

void Tzw::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void Tzw::FormShow() {
    // However the window comes up, the main window waits on it.
    emit Shown();
}

void Tzw::xrChange() {
    const plotaris::IntegerReading r = ReadText(xr);
    // Scale follows the text only while Enter would take it. The main window divides by Scale,
    // and it can redraw while this window is shown: the value window's syntax error hands it
    // back, and a window manager may activate it.
    if (Acceptable(r)) plotaris::Scale = static_cast<std::uint16_t>(r.value);
    // The bar shows what a 16-bit store makes of the text; it keeps itself at 1 or more.
    Sb->setValue(LowBits(r.value));
}

bool Tzw::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Sb && event->type() == QEvent::KeyPress) {
        // The keys step as the arrow buttons do and as a desktop's horizontal scroll bar steps:
        // Qt's own keys run Right and Left backwards, or Page Up and Page Down when turned.
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<QAbstractSlider::SliderAction> action = SbKeyAction(key->key());
        if (action && key->modifiers() == Qt::NoModifier) {
            Sb->triggerAction(*action);
            return true;
        }
    }
    if (watched == xr && event->type() == QEvent::KeyPress)
        close_(static_cast<QKeyEvent*>(event)->key());
    // Every key, Enter included, still reaches the text box.
    return QWidget::eventFilter(watched, event);
}

void Tzw::close_(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const plotaris::IntegerReading r = ReadText(xr);
    if (!Acceptable(r)) {
        questions::ErrorBox(QStringLiteral("Klaida"),
                            QStringLiteral("Reikšmė gali būti tik natūrinis skaičius"));
        xr->setFocus(Qt::OtherFocusReason);
        return;
    }
    plotaris::Scale = static_cast<std::uint16_t>(r.value);
    Leave();
}

void Tzw::SbScroll(int position) {
    xr->setText(QString::number(position));
    xr->setFocus(Qt::OtherFocusReason);
    // The change of the text moved the bar to the 16-bit value; the action's position wins,
    // without the bar announcing a second action.
    const QSignalBlocker blocker(Sb);
    Sb->setSliderPosition(position);
}

void Tzw::closeEvent(QCloseEvent* event) {
    // Only a shown window hands control back; a hidden one already has.
    if (isVisible()) FormClose();
    event->accept();
}

void Tzw::FormClose() {
    // The close does not ask: a text that Enter would refuse leaves the last accepted scale.
    const plotaris::IntegerReading r = ReadText(xr);
    plotaris::Scale = Acceptable(r) ? static_cast<std::uint16_t>(r.value) : accepted_;
    Leave();
}

void Tzw::Leave() {
    accepted_ = plotaris::Scale;
    plotaris::RedrawOnActivate = true;
    // The main window takes the keyboard with the control that had it.
    HandBack();
}
