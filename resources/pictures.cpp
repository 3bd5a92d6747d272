// The program's pictures, drawn by code.
#include "resources/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <cmath>
#include <vector>

#include "resources/palette.h"

namespace pictures {

namespace {

// The sixteen colours of a 16-colour icon, in the usual order.
const QVector<QRgb>& StandardColours() {
    // Built once, at the first call. The stored colours have red in the low byte, so each is
    // converted: 0x000080 becomes Qt's (128, 0, 0), a dark red. The order is kept, and AppIcon
    // picks its colours by index from it.
    static const QVector<QRgb> colours = [] {
        QVector<QRgb> c;
        for (const plotaris::Colour colour : plotaris::kStandardColours) {
            c.append(plotaris::ToQRgb(colour));
        }
        return c;
    }();
    return colours;
}

QImage TransparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn over
    // part of it.
    image.fill(Qt::transparent);
    return image;
}

// --- The syntax table ---------------------------------------------------------------------------

// One piece of a formula: upright or italic, on the line, raised or lowered (in the small size).
struct Piece {
    // Only kRaised and kLowered use the small font; kRoot keeps the full size and gets its sign
    // from DrawFormula.
    enum Place { kLine, kRaised, kLowered, kRoot };
    QString text;
    bool italic = false;
    Place place = kLine;
};

Piece Upright(const QString& text) {
    return {text, false, Piece::kLine};
}
Piece Italic(const QString& text) {
    return {text, true, Piece::kLine};
}
Piece Raised(const QString& text, bool italic) {
    return {text, italic, Piece::kRaised};
}
Piece Lowered(const QString& text, bool italic) {
    return {text, italic, Piece::kLowered};
}
// An italic radicand under a root sign with its bar.
Piece Root(const QString& text) {
    return {text, true, Piece::kRoot};
}

using Formula = std::vector<Piece>;

constexpr int kTextPixels = 16;
constexpr int kSmallPixels = 11;
// Both shifts are in pixels from the baseline; y grows downwards, so raising subtracts and
// lowering adds.
constexpr int kRaise = 5;
constexpr int kLower = 3;
// The columns the root sign takes before its radicand. PieceWidth reserves them and DrawFormula
// draws in them, so both must use this one value.
constexpr int kRootSignWidth = 9;

QFont TableFont(int pixels, bool italic, bool bold = false) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    // Sized in pixels, not points, because the rows of the table have a fixed height in pixels
    // whatever the screen's resolution.
    font.setPixelSize(pixels);
    font.setItalic(italic);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont PieceFont(const Piece& piece) {
    const bool small = piece.place == Piece::kRaised || piece.place == Piece::kLowered;
    return TableFont(small ? kSmallPixels : kTextPixels, piece.italic);
}

// Room before a piece: a lowered index would touch the descender of the "g" in "log".
qreal Lead(const Piece& piece) {
    return piece.place == Piece::kLowered ? 1 : 0;
}

// Italic letters lean into whatever follows them; a pixel of room keeps an exponent clear.
qreal PieceWidth(const Piece& piece) {
    const qreal width = QFontMetricsF(PieceFont(piece)).horizontalAdvance(piece.text);
    const qreal lean = piece.italic && piece.place == Piece::kLine ? 1 : 0;
    // The extra 2 makes room for the bar, which overhangs the radicand: with a radicand 7 wide it
    // ends at column 17 from the piece's start, and the next piece begins at 18.
    return Lead(piece) + width + lean + (piece.place == Piece::kRoot ? kRootSignWidth + 2 : 0);
}

// Adds up the same widths by which DrawFormula advances; if the two differed, centred formulas
// would sit off centre.
qreal FormulaWidth(const Formula& formula) {
    qreal width = 0;
    for (const Piece& piece : formula) width += PieceWidth(piece);
    return width;
}

// Draws the pieces from left to right, with x moving on by PieceWidth after each. It leaves the
// painter with the last piece's font, so a caller that draws its own text afterwards must set a
// font again.
void DrawFormula(QPainter& painter, qreal x, int baseline, const Formula& formula) {
    for (const Piece& piece : formula) {
        const QFont font = PieceFont(piece);
        painter.setFont(font);
        int y = baseline;
        if (piece.place == Piece::kRaised) y -= kRaise;
        if (piece.place == Piece::kLowered) y += kLower;
        if (piece.place == Piece::kRoot) {
            // The sign: a short tick up, a long stroke down, a long stroke up to the bar.
            const QFontMetricsF metrics(font);
            // The sign is drawn without antialiasing, so its corners are rounded to whole pixels;
            // the radicand keeps the exact x.
            const int left = qRound(x);
            const int top = baseline - qRound(metrics.xHeight()) - 5;
            const int right = left + kRootSignWidth + qRound(metrics.horizontalAdvance(piece.text));
            // The restore below turns antialiasing back on for the radicand. The font was set
            // before the save, so it survives.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawLine(left, baseline - 4, left + 2, baseline - 5);
            painter.drawLine(left + 2, baseline - 5, left + 4, baseline + 1);
            painter.drawLine(left + 4, baseline + 1, left + kRootSignWidth - 1, top);
            painter.drawLine(left + kRootSignWidth - 1, top, right + 1, top);
            painter.restore();
            painter.drawText(QPointF(x + kRootSignWidth, y), piece.text);
        } else {
            painter.drawText(QPointF(x + Lead(piece), y), piece.text);
        }
        x += PieceWidth(piece);
    }
}

void DrawCentred(QPainter& painter, qreal left, qreal right, int baseline, const Formula& f) {
    // Rounding down starts the formula on a whole column: a width of 40 between 5 and 122 gives
    // 43.5, so it starts at 43. Nothing clips a formula wider than its column; it would run over
    // both sides.
    DrawFormula(painter, std::floor((left + right - FormulaWidth(f)) / 2), baseline, f);
}

// One line of the table: the mathematical notation for the left column, and for the right one the
// plain text to type.
struct Row {
    Formula usual;
    QString typed;
};

// The order here is the order on the picture. SyntaxTable takes the number of rows from this list,
// but its picture height is fixed.
std::vector<Row> TableRows() {
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString n = QStringLiteral("n");
    const QString alpha = QStringLiteral("α");
    const QString space = QStringLiteral(" ");
    // The space belongs to the upright name, which keeps the italic argument clear of it.
    const auto function = [&](const QString& name, const QString& argument) {
        return Formula{Upright(name + space), Italic(argument)};
    };
    return {
        {{Italic(a), Upright(QStringLiteral(" + ")), Italic(b)}, QStringLiteral("a+b")},
        {{Italic(a), Upright(QStringLiteral(" · ")), Italic(b)}, QStringLiteral("a*b")},
        {{Italic(a), Upright(QStringLiteral(" : ")), Italic(b)}, QStringLiteral("a/b")},
        {{Italic(a), Raised(QStringLiteral("2"), false)}, QStringLiteral("a^2 arba sqr(a)")},
        {{Italic(a), Raised(n, true)}, QStringLiteral("a^n")},
        {{Root(a)}, QStringLiteral("sqrt(a)")},
        {{Upright(QStringLiteral("|")), Italic(a), Upright(QStringLiteral("|"))},
         QStringLiteral("abs(a)")},
        {function(QStringLiteral("ln"), a), QStringLiteral("ln(a)")},
        {{Upright(QStringLiteral("log")), Lowered(a, true), Upright(space), Italic(b)},
         QStringLiteral("ln(b)/ln(a)")},
        {function(QStringLiteral("sin"), alpha), QStringLiteral("sin(α)")},
        {function(QStringLiteral("cos"), alpha), QStringLiteral("cos(α)")},
        {function(QStringLiteral("tg"), alpha), QStringLiteral("tg(α)")},
        {function(QStringLiteral("ctg"), alpha), QStringLiteral("ctg(α)")},
        {function(QStringLiteral("arcsin"), a), QStringLiteral("arcsin(a)")},
        {function(QStringLiteral("arccos"), a), QStringLiteral("arccos(a)")},
        {function(QStringLiteral("arctg"), a), QStringLiteral("arctg(a)")},
        {function(QStringLiteral("arcctg"), a), QStringLiteral("arcctg(a)")},
        {{Upright(QStringLiteral("π"))}, QStringLiteral("pi")},
        {{Italic(QStringLiteral("e")), Raised(n, true)}, QStringLiteral("exp(n)")},
        {{Upright(QStringLiteral("−")), Italic(a)}, QStringLiteral("-1*a")},
    };
}

}  // namespace

QImage ErrorSign() {
    QImage image = TransparentImage(41, 41);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the outer edge of the one-pixel outline on a whole pixel, at 1.
    // The shadow, moved by 3, reaches 38.5 and so still fits in the 41 pixels.
    const QRectF disc(1.5, 1.5, 34, 34);

    // The shadow goes first, so that the disc covers all of it but the lower right rim.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 140));
    painter.drawEllipse(disc.translated(3, 3));

    painter.setPen(QPen(QColor(128, 0, 0), 1));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(disc);

    const QPointF centre = disc.center();
    const qreal arm = 8;
    // The centre is (18.5, 18.5), so the strokes run from 10.5 to 26.5, and the square caps
    // lengthen each end by half the pen's width.
    painter.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(arm, -arm), centre + QPointF(-arm, arm));
    return image;
}

QImage CheckMark() {
    static const char* const kRows[11] = {
        ".........",  //
        "........#",  //
        ".......##",  //
        "......###",  //
        ".....###.",  //
        "#...###..",  //
        "##.###...",  //
        "#####....",  //
        ".###.....",  //
        "..#......",  //
        ".........",  //
    };
    // The size must match the strings above and the loop limits below: eleven rows of nine
    // characters. A shorter string would be read past its end.
    QImage image = TransparentImage(9, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 9; ++x)
            if (kRows[y][x] == '#') image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

QImage QuestionMark() {
    QImage image = TransparentImage(36, 37);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath bubble;
    bubble.addEllipse(QRectF(1.5, 1.5, 32, 26));
    QPainterPath tail;
    tail.moveTo(8, 22);
    tail.lineTo(5.5, 34.5);
    tail.lineTo(17, 26);
    tail.closeSubpath();
    // Joined into one outline; drawn separately, the ellipse's edge would cut across the top of
    // the tail.
    bubble = bubble.united(tail);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    // A shift of 2 is about all the picture has room for: the shadow's tail ends at 36.5 of 37
    // rows.
    painter.drawPath(bubble.translated(2, 2));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(bubble);

    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 255));
    // Centred in the ellipse's own rectangle, not in the whole picture, which also holds the tail
    // and the shadow.
    painter.drawText(QRectF(1.5, 1.5, 32, 26), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

QImage AppIcon() {
    const QVector<QRgb>& c = StandardColours();
    const QRgb black = c[0], grey = c[8], silver = c[7], white = c[15], lime = c[10];
    // The index counts in the stored palette, where entry 4 is 0x800000; with blue in the high
    // byte that is navy, not dark red.
    const QRgb navy = c[4];

    QImage image = TransparentImage(32, 32);
    // Both corners are inclusive, so 1 to 5 fills five columns.
    const auto fill = [&](int x0, int y0, int x1, int y1, QRgb colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) image.setPixel(x, y, colour);
    };

    // Pins on both long sides, lit from above.
    for (int i = 0; i < 5; ++i) {
        // The pins start at rows 7, 11, 15, 19 and 23, two rows each, the lower one then overdrawn
        // in grey. Their inner columns, 5 and 26, disappear under the body's edge, which is why
        // the body is drawn after them.
        const int top = 7 + 4 * i;
        fill(1, top, 5, top + 1, silver);
        fill(26, top, 30, top + 1, silver);
        fill(1, top + 1, 5, top + 1, grey);
        fill(26, top + 1, 30, top + 1, grey);
    }
    // The body with a light edge and the notch that marks pin 1.
    fill(5, 3, 26, 28, grey);
    // One pixel smaller on each side than the grey fill before it, which leaves that as the edge.
    fill(6, 4, 25, 27, black);
    fill(14, 4, 17, 5, grey);
    fill(15, 6, 16, 6, grey);
    // A tiny plot on the chip: axes and one period of a sine.
    fill(8, 9, 23, 25, navy);
    fill(9, 17, 22, 17, silver);
    fill(10, 10, 10, 24, silver);
    int previous = -1;
    for (int x = 10; x <= 22; ++x) {
        // Twelve columns make one period around the axis in row 17; the minus sign turns the curve
        // upright. It peaks in row 11 at x = 13 and bottoms out in row 23 at x = 19, inside the
        // navy field.
        const int y = 17 - qRound(6 * std::sin((x - 10) * 2 * M_PI / 12));
        if (previous < 0) previous = y;
        // Fills the column from the last row to the new one, so that steep parts leave no gaps: at
        // x = 11 the curve goes from row 17 to 14, and rows 14 to 17 are all set.
        for (int yy = std::min(previous, y); yy <= std::max(previous, y); ++yy)
            image.setPixel(x, yy, lime);
        previous = y;
    }
    image.setPixel(6, 4, white);

    QVector<QRgb> table = c;
    // The seventeenth entry gives the untouched background a match of its own; with the sixteen
    // opaque colours alone it would turn solid. Everything painted above uses a colour from the
    // table, so the nearest match leaves it unchanged.
    table.append(qRgba(0, 0, 0, 0));
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
}

QImage SyntaxTable() {
    constexpr int kWidth = 309;
    constexpr int kHeight = 421;
    // The help window shows the picture centred in a narrower place, cutting 4 columns off each
    // side, so everything stays between these two (both inclusive).
    constexpr int kLeft = 4;
    // Column 304, the last one inside the cut; the divider stands at 122.
    constexpr int kRight = kWidth - 1 - 4;
    constexpr int kDivider = kLeft + 118;
    constexpr int kHeadingHeight = 19;  // room for the ogonek of "į"
    constexpr int kBodyTop = kHeadingHeight + 2;
    constexpr int kRowHeight = 18;
    constexpr int kBaselineInRow = 14;
    constexpr int kHeadingBaseline = 13;

    QImage image = TransparentImage(kWidth, kHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);

    const std::vector<Row> rows = TableRows();
    // The 20 rows give 21 + 20 * 18 = 381. The two example lines below then have their baselines
    // at 398 and 416, just inside the height of 421, so one more row needs a taller picture.
    const int bottom = kBodyTop + static_cast<int>(rows.size()) * kRowHeight;
    const auto rule = [&](int x, int y, int width, int height) {
        painter.fillRect(x, y, width, height, Qt::black);
    };
    const int ruleWidth = kRight - kLeft + 1;
    rule(kLeft, 0, ruleWidth, 1);
    rule(kLeft, kHeadingHeight, ruleWidth, 1);  // with the first body rule, a double rule
    // Runs one step past the last row to draw the rule that closes the table.
    for (std::size_t i = 0; i <= rows.size(); ++i)
        rule(kLeft, kBodyTop + static_cast<int>(i) * kRowHeight, ruleWidth, 1);
    // One pixel more than bottom, so that the upright rules also cover the row of the closing
    // rule.
    rule(kLeft, 0, 1, bottom + 1);
    rule(kRight, 0, 1, bottom + 1);
    rule(kDivider, 0, 1, bottom + 1);

    // Must come before the headings, which measure and draw with the painter's current font.
    painter.setFont(TableFont(kTextPixels, false, true));
    const auto heading = [&](int left, int right, const QString& text) {
        const qreal width = QFontMetricsF(painter.font()).horizontalAdvance(text);
        painter.drawText(QPointF(std::floor((left + right - width) / 2), kHeadingBaseline), text);
    };
    heading(kLeft + 1, kDivider, QStringLiteral("įprastai"));
    heading(kDivider + 1, kRight, QStringLiteral("kompiuteriu"));

    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first baseline is 21 + 14 = 35, four pixels above the next rule at 39, which leaves
        // room for descenders and lowered indexes.
        const int baseline = kBodyTop + static_cast<int>(i) * kRowHeight + kBaselineInRow;
        DrawCentred(painter, kLeft + 1, kDivider, baseline, rows[i].usual);
        DrawCentred(painter, kDivider + 1, kRight, baseline, {Upright(rows[i].typed)});
    }

    // The example under the table, with the function in the notation of the left column.
    const Formula example = {
        Upright(QStringLiteral("Pavyzdžiui, funkcija ")),
        Italic(QStringLiteral("y")),
        Upright(QStringLiteral("=2cos")),
        Raised(QStringLiteral("2"), false),
        Italic(QStringLiteral("x")),
        Upright(QStringLiteral(" kompiuteriu")),
    };
    const int firstLine = bottom + 17;
    DrawFormula(painter, kLeft + 4, firstLine, example);
    DrawFormula(painter, kLeft + 4, firstLine + 18,
                {Upright(QStringLiteral("užrašoma taip: y=2*cos(x)^2"))});
    return image;
}

}  // namespace pictures
