// Unit3: the help on using the program, Tusing_h.
#include "windows/unit3_using_h.h"

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include "resources/pictures.h"
#include "windows/answering_window.h"
#include "windows/window_style.h"

// Lays out a fixed help page from a table of rows. The constructor walks kLines once and makes two
// child labels for each row, a check mark and a wrapped text, placed at the row's own pixel
// position rather than by a layout. The labels are children of the window, which deletes them; of
// each pair only the text label is kept in h.
Tusing_h* using_h = nullptr;

namespace {

// One row of the page. The gaps between rows differ, from 16 to 40 pixels, so top is given for
// each row and not computed from its index.
struct Line {
    int top;
    const char* text;  // UTF-8
};

// The blanks at the ends of some texts and the quotation marks inside them are part of the
// texts.
constexpr std::array<Line, 12> kLines = {{
    {16,
     "aktyvuoti viršutinį meniu paspauskite klavišą F10 (vaikčioti po viršutinį meniu galite "
     "klavišais rodyklėmis). "},
    {48,
     "nubrėžti grafiką, įvedę funkciją laukelyje \"F(x)=\", paspauskite klavišą ENTER, arba "
     "viršutiniame meniu - BRĖŽTI."},
    {80, "nuvalyti grafiką, paspauskite klavišą ESC arba viršutiniame meniu - NUVALYTI."},
    {96,
     "padidinti vaizdą, viršutiniame meniu paspauskite KITA -> DIDINIMAS. Įrašę į laukelį "
     "skaičių (kiek kartų didinsite), paspauskite klavišą ENTER."},
    {128, "įrašyti grafiko vaizdą į bylą, viršutiniame meniu spauskite KITA -> ĮRAŠYTI Į BYLĄ."},
    {155,
     "įrašyti grafiko vaizdą į atmintį, viršutiniame meniu spauskite KITA -> ĮRAŠYTI Į "
     "ATMINTĮ."},
    {184,
     "išsaugoti funkcjų sąrašą, viršutiniame meniu spauskite KITA -> IŠSAUGOTI FUNKCIJŲ "
     "SĄRAŠĄ "},
    {216,
     "užkrauti funkcijų sąrašą, viršutiniame meniu spaukite KITA -> UŽKRAUTI FUNKCIJŲ "
     "SĄRAŠĄ "},
    {248,
     "ištrinti funkciją iš sąrašo, viršutiniame meniu spauskite KITA -> IŠTRINTI FUNKCIJĄ IŠ "
     "SĄRAŠO, arba klaviatūroje - klavišą \"T\"  "},
    {280, "pasirinkti fono spalvą, viršutiniame meniu spauskite  KITA -> FONO SPALVA"},
    {304,
     "sužinoti funkcijos skaitinę reikšme, viršutiniame meniu spauskite KITA -> FUNKCIJOS "
     "REIKŠMĖ"},
    {344, "išjungti programą, viršutiniame meniu paspauskite BAIGTI."},
}};

constexpr int kBulletLeft = 8;
// 24 plus the text width of 369 gives 393, the window's width, so these change together.
constexpr int kTextLeft = 24;
// To the window's right edge, and a little tighter than usual, so that the lines of h3 and h10
// fit in one line each, as the rows they are given leave room for no more.
constexpr int kTextWidth = 369;
constexpr int kTextHeight = 33;
constexpr int kLetterSpacingPercent = 95;

}  // namespace

Tusing_h::Tusing_h(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("using_h"));
    window_style::Apply(
        this, {QStringLiteral("Pagalba"), window_style::Frame::kSingle,
               /*closeBox=*/true, /*staysOnTop=*/false, QSize(393, 374), QPoint(217, 140)});
    setWindowIcon(QIcon(QPixmap::fromImage(pictures::AppIcon())));
    window_style::SetColours(this, QColor(0, 128, 0));
    setAutoFillBackground(true);

    Label3 = window_style::MakeLabel(this, "Label3", QStringLiteral("Norint:"), 8, 0);

    const QPixmap bullet = QPixmap::fromImage(pictures::CheckMark());
    // A copy of the window's font, so the tighter spacing stays off Label3; 100 percent would
    // leave the spacing as it is.
    QFont textFont = font();
    textFont.setLetterSpacing(QFont::PercentageSpacing, kLetterSpacingPercent);
    // kLines and h both have 12 entries, which keeps h[i] in range; a thirteenth row needs both
    // enlarged.
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const Line& line = kLines[i];
        auto* mark = new QLabel(this);
        mark->setGeometry(kBulletLeft, line.top + 1, bullet.width(), bullet.height());
        mark->setPixmap(bullet);

        QLabel* label = new QLabel(QString::fromUtf8(line.text), this);
        // Names count from 1 and the index from 0: h[0] is "h1".
        label->setObjectName(QStringLiteral("h%1").arg(i + 1));
        label->setFont(textFont);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Measured after the font and wrapping are set, as both affect the height. The cap alone
        // would not do: the row at 80 has 16 pixels before the next at 96, so a one-line label
        // takes only its own height and does not lie over the row below.
        const int height = std::min(kTextHeight, label->heightForWidth(kTextWidth));
        label->setGeometry(kTextLeft, line.top, kTextWidth, height);
        h[i] = label;
    }
}

Tusing_h::~Tusing_h() {
    ForgetInstance(using_h, this);
}
