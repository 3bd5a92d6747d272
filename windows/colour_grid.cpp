// The colour grid control of the background colour window.
#include "windows/colour_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <array>
#include <cmath>

namespace {

// One cell of the grid as assistive technology sees it: a list item named by its colour.
class CellInterface : public QAccessibleInterface {
  public:
    CellInterface(TColorGrid* grid, int cell) : grid_(grid), cell_(cell) {}

    bool isValid() const override { return grid_; }
    // A cell is no QObject, so events about it are sent for the grid with the cell's index as
    // child (see Announce).
    QObject* object() const override { return nullptr; }
    // The handle is taken from the top-level window, since a child widget normally has no native
    // window of its own.
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override {
        if (!grid_) return QString();
        // The index needs no check here: GridInterface makes the cells with 0 up to the last entry
        // of its array.
        if (t == QAccessible::Name) return QString::fromUtf8(colour_grid::kColourNames[cell_]);
        if (t == QAccessible::Description) return grid_->CellDescription(cell_);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!grid_) return QRect();
        // Cells are numbered row by row from the top left. In four columns cell 6 lies in column 6
        // % 4 = 2 and row 6 / 4 = 1, both counted from 0.
        const QRect box((cell_ % colour_grid::kColumns) * colour_grid::kCellWidth,
                        (cell_ / colour_grid::kColumns) * colour_grid::kCellHeight,
                        colour_grid::kCellWidth, colour_grid::kCellHeight);
        return QRect(grid_->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        // Selection and focus both follow the foreground pick, where the arrow keys stand; the
        // background pick is told only through the description.
        if (grid_ && grid_->ForegroundIndex() == cell_) {
            state.selected = true;
            state.focused = grid_->hasFocus();
        }
        return state;
    }

  private:
    // Becomes null when the widget is destroyed, which an interface still held by a client can
    // outlive; hence the tests of it above.
    QPointer<TColorGrid> grid_;
    int cell_;
};

// The grid as a list of its sixteen cells.
class GridInterface : public QAccessibleWidget {
  public:
    explicit GridInterface(TColorGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {
        // Registering hands each cell to Qt's accessibility cache, which owns it from then on;
        // only the ids are kept. The position in the array is the cell's index, and the other
        // methods rely on that.
        for (int cell = 0; cell < static_cast<int>(cells_.size()); ++cell)
            cells_[cell] = QAccessible::registerAccessibleInterface(new CellInterface(grid, cell));
    }
    // The cache would keep the cells after the grid's interface is gone, so they are deleted by
    // id.
    ~GridInterface() override {
        for (const QAccessible::Id id : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(cells_.size()); }
    QAccessibleInterface* child(int index) const override {
        // A client may ask for any index, so the range is checked before the array is read.
        if (index < 0 || index >= childCount()) return nullptr;
        return QAccessible::accessibleInterface(cells_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            // Comparing pointers is enough, because the cache gives the same object for an id each
            // time.
            if (QAccessible::accessibleInterface(cells_[i]) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Assistive technology asks in screen coordinates, while CellAt works in the grid's own.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        if (!widget()->rect().contains(local)) return nullptr;
        return child(colour_grid::CellAt(local.x(), local.y()));
    }
    QAccessibleInterface* focusChild() const override {
        if (!widget()->hasFocus()) return nullptr;
        return child(static_cast<TColorGrid*>(widget())->ForegroundIndex());
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Spalvos");
        if (t == QAccessible::Description)
            return static_cast<TColorGrid*>(widget())->PicksDescription();
        return QAccessibleWidget::text(t);
    }

  private:
    std::array<QAccessible::Id, colour_grid::kColumns * colour_grid::kRows> cells_{};
};

QAccessibleInterface* GridFactory(const QString& key, QObject* object) {
    // Qt asks with class names, so the name has to match before the cast is valid. A null result
    // lets Qt try its other factories.
    if (key == QLatin1String("TColorGrid") && object && object->isWidgetType())
        return new GridInterface(static_cast<TColorGrid*>(object));
    return nullptr;
}

int CellOfEvent(const QMouseEvent* event) {
    // Rounds down rather than toward zero: -0.4 becomes -1, where a bare cast would give 0 and
    // count a point just outside the left or top edge as inside.
    const QPointF p = event->position();
    return colour_grid::CellAt(static_cast<int>(std::floor(p.x())),
                               static_cast<int>(std::floor(p.y())));
}

}  // namespace

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cgrid"));
    // The static's initialiser runs once, with the first grid, so further grids do not install the
    // factory again.
    static const bool factory = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    (void)factory;
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it, a click does not take the keys from the buttons.
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
}

QSize TColorGrid::sizeHint() const {
    return QSize(colour_grid::kColumns * colour_grid::kCellWidth,
                 colour_grid::kRows * colour_grid::kCellHeight);
}

void TColorGrid::paintEvent(QPaintEvent*) {
    using namespace colour_grid;
    QPainter painter(this);
    // Aliased letters keep to the two colours of the cell, as the classic grid draws them.
    QFont font = this->font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const QRect box((cell % kColumns) * kCellWidth, (cell / kColumns) * kCellHeight, kCellWidth,
                        kCellHeight);
        // Filled rectangles rather than a stroked outline: every pixel is where it is meant to be.
        painter.fillRect(box, Qt::black);
        // The inset leaves one black pixel on each side of the cell, so two neighbouring cells
        // have a line of two pixels between them.
        painter.fillRect(box.adjusted(1, 1, -1, -1), QColor(plotaris::ToQRgb(kColours[cell])));

        // Both picks start at cell 0, so without the marks an untouched grid would show "FB"
        // there.
        const bool isForeground = foregroundMarked_ && cell == foreground_;
        const bool isBackground = backgroundMarked_ && cell == background_;
        if (!isForeground && !isBackground) continue;
        const QString label = isForeground && isBackground ? QStringLiteral("FB")
                              : isForeground               ? QStringLiteral("FG")
                                                           : QStringLiteral("BG");
        painter.setPen(QColor(plotaris::ToQRgb(Contrast(kColours[cell]))));
        painter.drawText(box, Qt::AlignCenter, label);
    }
    if (hasFocus()) {
        // Where the arrow keys stand: the foreground pick.
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Set after initFrom, which puts in the whole widget's rectangle. The inset of 2 keeps the
        // frame off the black edge, with one pixel of the cell's colour between.
        option.rect = QRect((foreground_ % kColumns) * kCellWidth,
                            (foreground_ / kColumns) * kCellHeight, kCellWidth, kCellHeight)
                          .adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TColorGrid::keyPressEvent(QKeyEvent* event) {
    int columns = 0, rows = 0;
    switch (event->key()) {
        case Qt::Key_Left:
            columns = -1;
            break;
        case Qt::Key_Right:
            columns = 1;
            break;
        case Qt::Key_Up:
            rows = -1;
            break;
        case Qt::Key_Down:
            rows = 1;
            break;
        default:
            // The base class ignores the key, so it travels on to the parent widgets.
            QWidget::keyPressEvent(event);
            return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // Marked before the pick, so that the description read after the announcement already
        // counts it.
        backgroundMarked_ = true;
        PickBackground(colour_grid::CellMovedBy(background_, columns, rows));
    } else {
        foregroundMarked_ = true;
        PickForeground(colour_grid::CellMovedBy(foreground_, columns, rows));
    }
    event->accept();
}

void TColorGrid::focusInEvent(QFocusEvent* event) {
    update();
    Announce(foreground_);
    QWidget::focusInEvent(event);
}

void TColorGrid::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

QString TColorGrid::CellDescription(int cell) const {
    const bool isForeground = foregroundMarked_ && cell == foreground_;
    const bool isBackground = backgroundMarked_ && cell == background_;
    // The double case comes first, or a cell with both picks would be told as foreground only.
    if (isForeground && isBackground) return QStringLiteral("FB: priekinė ir fono spalva");
    if (isForeground) return QStringLiteral("FG: priekinė spalva");
    if (isBackground) return QStringLiteral("BG: fono spalva");
    return QString();
}

QString TColorGrid::PicksDescription() const {
    return QStringLiteral("FG: ") + QString::fromUtf8(colour_grid::kColourNames[foreground_]) +
           QStringLiteral(", BG: ") + QString::fromUtf8(colour_grid::kColourNames[background_]);
}

void TColorGrid::Announce(int cell) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    // A click picks without taking the focus, and a focus event then would draw the screen reader
    // away from the control that has the keys.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(cell);
        QAccessible::updateAccessibility(&focus);
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    const int cell = CellOfEvent(event);
    // A press carries the one button that caused it. A double click comes here too, by QWidget's
    // default handling.
    if (event->button() == Qt::LeftButton) {
        foregroundMarked_ = true;
        PickForeground(cell);
    } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        backgroundMarked_ = true;
        PickBackground(cell);
    }
    event->accept();
}

void TColorGrid::mouseMoveEvent(QMouseEvent* event) {
    const int cell = CellOfEvent(event);
    // A move carries the set of held buttons, so the two tests are independent and both picks can
    // change in one event. The marks were set by the press.
    if (event->buttons() & Qt::LeftButton) PickForeground(cell);
    if (event->buttons() & (Qt::RightButton | Qt::MiddleButton)) PickBackground(cell);
    event->accept();
}

void TColorGrid::mouseReleaseEvent(QMouseEvent* event) {
    // QWidget's own handler would ignore the release and pass it to the parent.
    event->accept();
}

void TColorGrid::PickForeground(int cell) {
    // Stored before the announcement, since a listener reads the state back through the
    // interfaces. The index is not checked here: callers pass what CellAt or CellMovedBy gives.
    foreground_ = cell;
    update();
    Announce(cell);
}

void TColorGrid::PickBackground(int cell) {
    background_ = cell;
    update();
    // Names the foreground cell, not the new one: the focus stays there, and the changed
    // background is heard from the grid's description.
    Announce(foreground_);
}
