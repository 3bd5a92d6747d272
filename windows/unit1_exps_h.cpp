// Unit1: the help on writing expressions, Texps_h.
#include "windows/unit1_exps_h.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "resources/pictures.h"
#include "windows/answering_window.h"
#include "windows/rules/colours.h"
#include "windows/window_style.h"

Texps_h* exps_h = nullptr;

namespace {

constexpr int kTableWidth = 301;
constexpr int kTableHeight = 421;

}  // namespace

Texps_h::Texps_h(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("exps_h"));
    window_style::Apply(
        this, {QStringLiteral("Pagalba"), window_style::Frame::kSingle,
               /*closeBox=*/true, /*staysOnTop=*/false, QSize(303, 444), QPoint(322, 73)});
    setAutoFillBackground(true);
    SetColour(0x008000);

    Label1 = window_style::MakeLabel(
        this, "Label1", QStringLiteral("Kai kurių matematinių išraiškų užrašymas:"), 48, 8);

    // The picture is wider than its place; it is centred, losing the same few columns at both
    // sides. The label paints no background, so the window's colour shows between the rules.
    Table = new QLabel(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setGeometry(0, 24, kTableWidth, kTableHeight);
}

bool Texps_h::event(QEvent* event) {
    if (event->type() == QEvent::Polish && Table->pixmap().isNull()) {
        const QImage table = pictures::SyntaxTable();
        const int cut = (table.width() - kTableWidth) / 2;
        Table->setPixmap(QPixmap::fromImage(table.copy(cut, 0, kTableWidth, kTableHeight)));
    }
    return QWidget::event(event);
}

Texps_h::~Texps_h() {
    ForgetInstance(exps_h, this);
}

void Texps_h::SetColour(plotaris::Colour colour) {
    window_style::SetColours(this, QColor::fromRgb(plotaris::ToQRgb(colour)));
}
