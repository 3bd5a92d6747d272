// Unit main: the main window Tmw, its menu bar, status bars and picture control, and its handlers.
#include "main/main_mw.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QValidator>
#include <cmath>

#include "engine/number_format.h"
#include "lists/ui/function_list_io.h"
#include "lists/ui/picture_export.h"
#include "lists/ui/settings_io.h"
#include "main/plot_area.h"
#include "main/plotting.h"
#include "resources/pictures.h"
#include "windows/rules/code_page.h"
#include "windows/rules/decimal_separator.h"
#include "windows/window_placement.h"
#include "windows/window_style.h"

Tmw* mw = nullptr;

namespace {

// The function box takes only what a function text may hold (code_page::TakeFunctionText).
class FunctionTextValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        return code_page::TakeFunctionText(input, pos) ? Acceptable : Invalid;
    }
};

class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

QLabel* MakeFixedLabel(QWidget* parent, const char* name, int x, int y, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, width, 13);
    return label;
}

TStatusBar* MakeStatusBar(QWidget* parent, const char* name, int x, int y, int width) {
    auto* bar = new TStatusBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setSizeGripEnabled(false);
    bar->setGeometry(x, y, width, 19);
    // A little tighter than usual: «Y (max)=0.00999937503906006» (Scale 16001) has to fit 153 px.
    QFont font = window_style::SmallFont();
    font.setLetterSpacing(QFont::PercentageSpacing, 94);
    bar->setFont(font);
    // Grey like a status bar, whatever the window's colour.
    window_style::SetColours(bar, QColor::fromRgb(window_style::kButtonFace));
    bar->setAutoFillBackground(true);
    return bar;
}

// Once a drop-down menu has been shut with Escape, Qt's bar walks its titles without opening
// them, as Windows does, only where the style asks for that (so does a lone Alt); the program's
// style does, whatever the desktop's says.
class MenuKeysStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

TMenuBar::TMenuBar(QWidget* parent) : QMenuBar(parent) {
    auto* style = new MenuKeysStyle;
    style->setParent(this);
    setStyle(style);
    // A choice in a drop-down menu gives the keys back to the control that had them.
    connect(this, &QMenuBar::triggered, this, [this] {
        if (previous_) GiveKeysBack();
    });
}

QList<QAction*> TMenuBar::Titles() const {
    QList<QAction*> titles;
    for (QAction* action : actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            titles.push_back(action);
    }
    return titles;
}

void TMenuBar::TakeKeys() {
    const QList<QAction*> titles = Titles();
    if (titles.isEmpty() || HasKeys()) return;
    previous_ = window()->focusWidget();
    keys_ = true;
    setFocus(Qt::MenuBarFocusReason);
    Highlight(titles.first());
}

void TMenuBar::GiveKeysBack() {
    keys_ = false;
    highlighted_ = nullptr;
    setActiveAction(nullptr);
    update();
    const QPointer<QWidget> previous = previous_;
    previous_ = nullptr;
    if (previous && previous != this && window()->isAncestorOf(previous))
        previous->setFocus(Qt::MenuBarFocusReason);
    else if (hasFocus())
        clearFocus();
}

bool TMenuBar::HasKeys() const {
    return keys_ || activeAction() != nullptr;
}

QAction* TMenuBar::Highlighted() const {
    if (keys_ && !activeAction()) return highlighted_;
    return activeAction();
}

void TMenuBar::Highlight(QAction* title) {
    highlighted_ = title;
    update();
    // A screen reader follows the highlight as it would the focus.
    const int index = static_cast<int>(actions().indexOf(title));
    if (index >= 0 && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

void TMenuBar::keyPressEvent(QKeyEvent* event) {
    if (!keys_ || !highlighted_ || activeAction()) {
        // Qt's own walk of the titles, after Escape in a drop-down menu.
        const bool escape = event->key() == Qt::Key_Escape;
        QMenuBar::keyPressEvent(event);
        if (escape && !activeAction()) GiveKeysBack();
        return;
    }
    QAction* title = highlighted_;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const QList<QAction*> titles = Titles();
            const qsizetype at = titles.indexOf(title);
            const qsizetype step = event->key() == Qt::Key_Right ? 1 : titles.size() - 1;
            Highlight(titles[(at + step) % titles.size()]);
            return;
        }
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (QMenu* menu = title->menu()) {
                // Opens the drop-down at its first item; its own keys move through it.
                keys_ = false;
                setActiveAction(title);
                for (QAction* item : menu->actions()) {
                    if (item->isEnabled() && !item->isSeparator()) {
                        menu->setActiveAction(item);
                        break;
                    }
                }
            } else if (event->key() != Qt::Key_Down) {
                GiveKeysBack();
                title->trigger();
            }
            return;
        case Qt::Key_Up:
            return;
        case Qt::Key_Escape:
            GiveKeysBack();
            return;
        default:
            QMenuBar::keyPressEvent(event);
            return;
    }
}

void TMenuBar::focusOutEvent(QFocusEvent* event) {
    // A drop-down menu of this bar takes the keys for a while; anything else ends the keyboard
    // use of the bar.
    if (keys_ && event->reason() != Qt::PopupFocusReason) {
        keys_ = false;
        highlighted_ = nullptr;
        previous_ = nullptr;
        update();
    }
    QMenuBar::focusOutEvent(event);
}

void TMenuBar::paintEvent(QPaintEvent* event) {
    QMenuBar::paintEvent(event);
    if (!keys_ || !highlighted_ || activeAction()) return;
    // The highlighted title is drawn as Qt draws the title of an open menu.
    QPainter painter(this);
    QStyleOptionMenuItem option;
    initStyleOption(&option, highlighted_);
    option.rect = actionGeometry(highlighted_);
    option.state |= QStyle::State_Selected | QStyle::State_Sunken;
    painter.fillRect(option.rect, palette().color(QPalette::Button));
    style()->drawControl(QStyle::CE_MenuBarItem, &option, &painter, this);
}

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
    // The bar repaints only where it would put a message itself, which starts further right
    // than TextRect: the first letters of a new text would keep the old pixels.
    connect(this, &QStatusBar::messageChanged, this, qOverload<>(&QWidget::update));
    // A screen reader reads the bar by its text, which is all it shows.
    connect(this, &QStatusBar::messageChanged, this, &QWidget::setAccessibleName);
}

QRect TStatusBar::TextRect() const {
    // Inside the sunken panel's frame.
    return rect().adjusted(2, 0, -1, 0);
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    painter.setPen(palette().color(QPalette::WindowText));
    // A scale text wider than the room in the face at hand is narrowed; a long function text is
    // cut off at the bar's edge.
    painter.setFont(window_style::FittedFont(font(), currentMessage(), TextRect().width(), 80));
    painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     currentMessage());
}

TGraph::TGraph(const QImage* bitmap, QWidget* parent) : QWidget(parent), bitmap_(bitmap) {
    setMouseTracking(true);
}

void TGraph::paintEvent(QPaintEvent*) {
    QImage shown = bitmap_->convertToFormat(QImage::Format_ARGB32);
    // The key is taken afresh each time: a graph through the corner changes it.
    const QRgb key = bitmap_->pixel(0, bitmap_->height() - 1) | 0xFF000000u;
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
        }
    }
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
}

void TGraph::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit PointerMoved(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

Tmw::Tmw(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      canvas_(plotaris::W, plotaris::H) {
    setObjectName(QStringLiteral("mw"));
    setWindowTitle(QStringLiteral("Plotaris"));
    window_style::SetRole(this, window_style::Role::kFrame);
    setWindowIcon(QIcon(QPixmap::fromImage(pictures::AppIcon())));
    setFont(window_style::SmallFont());
    SetBackgroundColour(plotaris::kTeal);
    setAutoFillBackground(true);

    MainMenu1 = new TMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar is grey, not the window's colour.
    window_style::SetColours(MainMenu1, QColor::fromRgb(window_style::kButtonFace));
    Draw_ = MainMenu1->addAction(QStringLiteral("&Brėžti"));
    Clear_ = MainMenu1->addAction(QStringLiteral("&Nuvalyti"));
    Help_ = MainMenu1->addMenu(QStringLiteral("&Pagalba"));
    exp_ = Help_->addAction(QStringLiteral("&Kaip užrašyti funkciją"));
    Using_ = Help_->addAction(QStringLiteral("K&aip naudotis programa"));
    Exit_ = MainMenu1->addAction(QStringLiteral("B&aigti"));
    Other_ = MainMenu1->addMenu(QStringLiteral("&Kita"));
    zoom_ = Other_->addAction(QStringLiteral("&Didinimas"));
    WriteToFile_ = Other_->addAction(QStringLiteral("Į&rašyti į bylą"));
    WriteToClipboard_ = Other_->addAction(QStringLiteral("Įr&ašyti į atmintį"));
    SaveFl = Other_->addAction(QStringLiteral("&Išsaugoti funkcijų sąrašą"));
    LoadFl = Other_->addAction(QStringLiteral("&Pakrauti funkcijų sąrašą"));
    DeleteF = Other_->addAction(QStringLiteral("Iš&trinti funkciją iš sąrašo"));
    DeleteF->setEnabled(false);
    bc_ = Other_->addAction(QStringLiteral("&Fono spalva"));
    Fv_ = Other_->addAction(QStringLiteral("Fu&nkcijos reikšmė"));
    connect(Draw_, &QAction::triggered, this, &Tmw::Draw_Click);
    connect(Clear_, &QAction::triggered, this, &Tmw::Clear_Click);
    connect(exp_, &QAction::triggered, this, &Tmw::exp_Click);
    connect(Using_, &QAction::triggered, this, &Tmw::Using_Click);
    connect(DeleteF, &QAction::triggered, this, &Tmw::DeleteFClick);
    connect(Exit_, &QAction::triggered, this, &Tmw::Exit_Click);
    connect(zoom_, &QAction::triggered, this, &Tmw::zoom_Click);
    connect(WriteToFile_, &QAction::triggered, this, &Tmw::WriteToFile_Click);
    connect(WriteToClipboard_, &QAction::triggered, this, &Tmw::WriteToClipboard_Click);
    connect(SaveFl, &QAction::triggered, this, &Tmw::SaveFlClick);
    connect(LoadFl, &QAction::triggered, this, &Tmw::LoadFlClick);
    connect(bc_, &QAction::triggered, this, &Tmw::bc_Click);
    connect(Fv_, &QAction::triggered, this, &Tmw::Fv_Click);
    // Drop-down menus are windows of their own, which take neither the window's font nor its
    // colours by themselves.
    for (QMenu* menu : {Help_, Other_}) {
        menu->setFont(window_style::SmallFont());
        window_style::SetColours(menu, QColor::fromRgb(window_style::kButtonFace));
    }
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, MainMenu1, &TMenuBar::TakeKeys);

    // The client area has the design size; the menu bar comes on top of it.
    auto* client = new QWidget(this);
    client->setFixedSize(545, 387);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Label1 = window_style::MakeLabel(client, "Label1", QStringLiteral("F(x)="), 8, 16);

    fnc = new QLineEdit(client);
    fnc->setObjectName(QStringLiteral("fnc"));
    fnc->setGeometry(40, 12, 361, 22);
    fnc->setMaxLength(255);
    fnc->setValidator(new FunctionTextValidator(fnc));
    fnc->installEventFilter(this);
    fnc->setAccessibleName(QStringLiteral("F(x)="));
    Label1->setBuddy(fnc);

    graph = new TGraph(&canvas_.Image(), client);
    graph->setObjectName(QStringLiteral("graph"));
    graph->setGeometry(8, 40, plotaris::W, plotaris::H);
    connect(graph, &TGraph::PointerMoved, this, &Tmw::tracing);
    graph->setAccessibleName(QStringLiteral("Grafikas"));

    Label5 =
        window_style::MakeLabel(client, "Label5", QStringLiteral("Brėžtos funkcijos:"), 416, 8);

    Flist = new QListWidget(client);
    Flist->setObjectName(QStringLiteral("Flist"));
    Flist->setGeometry(416, 24, 121, 129);
    Flist->setSelectionMode(QAbstractItemView::SingleSelection);
    Flist->setItemDelegate(new FixedHeightDelegate(13, Flist));
    Flist->setUniformItemSizes(true);
    // White with black text, whatever the window's colour.
    window_style::SetColours(Flist, QColor::fromRgb(window_style::kButtonFace));
    Flist->setAccessibleName(QStringLiteral("Brėžtos funkcijos"));
    Label5->setBuddy(Flist);
    Flist->installEventFilter(this);
    connect(Flist, &QListWidget::itemSelectionChanged, this, &Tmw::FlistSelectionChanged);

    Label3 = window_style::MakeLabel(client, "Label3", QStringLiteral("Vienetinės atkarpos ilgis:"),
                                     416, 160);
    Unit_ = MakeFixedLabel(client, "_Unit", 416, 176, 121);
    Label2 = window_style::MakeLabel(client, "Label2", QStringLiteral("X="), 416, 208, 18);
    Xpos = MakeFixedLabel(client, "Xpos", 435, 208, 102);
    Label4 = window_style::MakeLabel(client, "Label4", QStringLiteral("Y="), 416, 230, 18);
    Ypos = MakeFixedLabel(client, "Ypos", 435, 232, 102);

    // The read-outs are read by their values, their captions beside them.
    Label3->setBuddy(Unit_);
    Label2->setBuddy(Xpos);
    Label4->setBuddy(Ypos);
    Unit_->setAccessibleDescription(Label3->text());
    Xpos->setAccessibleDescription(Label2->text());
    Ypos->setAccessibleDescription(Label4->text());

    Outcome = MakeStatusBar(client, "Outcome", 0, 368, 225);
    Xmax = MakeStatusBar(client, "Xmax", 224, 368, 169);
    Ymax = MakeStatusBar(client, "Ymax", 392, 368, 153);

    setTabOrder(fnc, Flist);
    fnc->setFocus();

    // Focus is lost while the window is disabled; it comes back where it was. The menu bar has it
    // only while the user walks through the menu.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && now != MainMenu1 && isAncestorOf(now)) focusBeforeDisable_ = now;
    });

    // The layout gives the window its size now, so that its outer size is known before its
    // native window is made.
    layout->activate();
    FormCreate();
}

Tmw::~Tmw() {
    ForgetInstance(mw, this);
}

void Tmw::FormCreate() {
    if (const std::optional<plotaris::Settings> settings = ReadSettings()) {
        move(settings->MainLeft, settings->MainTop);
        KeepOnScreen(this);
        SetBackgroundColour(settings->MainColor);
    }
    plotaris::Scale = 200;
    Xpos->setText(QStringLiteral("0"));
    Ypos->setText(QStringLiteral("0"));
    DrawAxes();
}

void Tmw::showEvent(QShowEvent* event) {
    // Only an explicit show: the window system also shows a window coming back from minimised.
    if (!event->spontaneous()) activateWindow();
    QWidget::showEvent(event);
}

void Tmw::FormActivate() {
    if (plotaris::RedrawOnActivate) DrawAxes();
}

bool Tmw::event(QEvent* event) {
    // While the window waits, its picture waits for the answer, which runs FormActivate; the
    // activation goes on to the window it waits on (WaitingWindow).
    if (event->type() == QEvent::WindowActivate && isEnabled()) FormActivate();
    return QWidget::event(event);
}

void Tmw::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && isEnabled() && focusBeforeDisable_ &&
        !focusWidget()) {
        focusBeforeDisable_->setFocus(Qt::OtherFocusReason);
    }
    QWidget::changeEvent(event);
}

bool Tmw::eventFilter(QObject* watched, QEvent* event) {
    // Filters see events before the control does, even while the window waits disabled.
    if (!isEnabled()) return QWidget::eventFilter(watched, event);
    if (watched == fnc && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A held Enter repeats faster than a slow plot ends: the repeats that came while the
        // last plot ran are dropped, so no backlog of plots builds up and a close waits for one
        // plot at most. A new press always plots.
        if (enter && key->isAutoRepeat() && key->timestamp() < enterRepeatsBefore_) return true;
        QElapsedTimer plot;
        plot.start();
        do_it(key->key());
        if (enter) enterRepeatsBefore_ = key->timestamp() + static_cast<quint64>(plot.elapsed());
    } else if (watched == Flist) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                FlistKeyPress(key->text());
                if (FlistNavigate(key->key())) return true;
                break;
            }
            case QEvent::FocusIn:
            case QEvent::FocusOut: {
                // Only a move of the focus between controls counts, not a menu or another
                // window taking the keyboard for a while.
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                    reason == Qt::MenuBarFocusReason)
                    break;
                if (event->type() == QEvent::FocusIn)
                    FlistEnter();
                else
                    FlistExit();
                break;
            }
            default:
                break;
        }
    }
    // Every key still reaches the control itself.
    return QWidget::eventFilter(watched, event);
}

void Tmw::do_it(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) PlotFunction();
    if (key == Qt::Key_Escape) DrawAxes();
}

void Tmw::SetStatus(QStatusBar* bar, const QString& text) {
    bar->showMessage(text);
}

void Tmw::SetBackgroundColour(plotaris::Colour c) {
    background_ = c;
    window_style::SetColours(this, QColor::fromRgb(plotaris::ToQRgb(c)));
}

void Tmw::DrawAxes() {
    const plotaris::ScaleTexts texts = plotaris::DrawAxes(canvas_, plotaris::DecimalSeparator());
    Unit_->setText(QString::fromStdString(texts.unit));
    window_style::FitText(Unit_);
    SetStatus(Xmax, QString::fromStdString(texts.xmax));
    SetStatus(Ymax, QString::fromStdString(texts.ymax));
    graph->update();
}

void Tmw::tracing(int X, int Y) {
    const char separator = plotaris::DecimalSeparator();
    Xpos->setText(
        QString::fromStdString(engine::FormatGeneral(plotaris::PointerToX(X), separator)));
    Ypos->setText(
        QString::fromStdString(engine::FormatGeneral(plotaris::PointerToY(Y), separator)));
    // The longest read-outs («-0.000668449197860963») are wider than the room the layout leaves.
    window_style::FitText(Xpos);
    window_style::FitText(Ypos);
}

std::string Tmw::FunctionText() const {
    if (fnc->text() == setShown_) return setBytes_;
    return code_page::Encode(fnc->text());
}

void Tmw::SetFunctionText(const std::string& bytes) {
    // setText takes no account of the length limit for the bytes kept; the box may show less.
    fnc->setText(code_page::Decode(bytes));
    setBytes_ = bytes;
    setShown_ = fnc->text();
}

void Tmw::PlotFunction() {
    const plotaris::PlotResult result =
        plotaris::PlotFunction(canvas_, FunctionText(), background_);
    graph->update();
    switch (result.outcome) {
        case plotaris::PlotOutcome::Empty:
            emit EmptyText();
            return;
        case plotaris::PlotOutcome::SyntaxError:
            emit SyntaxError();
            return;
        case plotaris::PlotOutcome::Completed:
            break;
    }
    SetStatus(Outcome, QStringLiteral("F(x)=") + code_page::Decode(result.text));
    for (int i = 0; i < FunctionCount(); ++i) {
        if (FunctionItem(i) == result.text) return;
    }
    AppendFunction(result.text);
}

int Tmw::FunctionCount() const {
    return Flist->count();
}

std::string Tmw::FunctionItem(int index) const {
    return Flist->item(index)->data(Qt::UserRole).toByteArray().toStdString();
}

void Tmw::AppendFunction(const std::string& bytes) {
    auto* item = new QListWidgetItem(code_page::Decode(bytes));
    item->setData(Qt::UserRole, QByteArray::fromStdString(bytes));
    changingList_ = true;
    Flist->addItem(item);
    changingList_ = false;
}

void Tmw::DeleteFunction(int index) {
    if (index < 0 || index >= Flist->count()) return;
    changingList_ = true;
    delete Flist->takeItem(index);
    Flist->selectionModel()->clear();
    changingList_ = false;
}

void Tmw::Draw_Click() {
    PlotFunction();
}

void Tmw::Clear_Click() {
    DrawAxes();
}

void Tmw::zoom_Click() {
    emit ZoomAsked();
}

void Tmw::Exit_Click() {
    emit ExitAsked();
}

void Tmw::closeEvent(QCloseEvent* event) {
    // While it waits the window takes no input, its close box included; the exit window's
    // answers still end the run.
    if (!isEnabled() && !endingRun_) {
        event->ignore();
        return;
    }
    // The settings are written however the window closes; an input/output error keeps it open.
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool Tmw::FormClose() {
    std::optional<QPoint> valueWindow;
    if (valueWindow_) valueWindow = valueWindow_->pos();
    return WriteSettings(pos(), background_, valueWindow);
}

bool Tmw::EndRun() {
    endingRun_ = true;
    const bool closed = close();
    endingRun_ = false;
    return closed;
}

void Tmw::bc_Click() {
    emit ColourAsked();
}

void Tmw::WriteToFile_Click() {
    picture_export::WritePictureFile(canvas_.Image(), this);
}

void Tmw::WriteToClipboard_Click() {
    picture_export::CopyPicture(canvas_.Image());
}

void Tmw::SaveFlClick() {
    list_files::SaveFunctionList(*this, this);
}

void Tmw::LoadFlClick() {
    list_files::LoadFunctionList(*this, this);
}

void Tmw::Fv_Click() {
    emit ValueWindowAsked();
}

void Tmw::exp_Click() {
    emit ExpressionHelpAsked();
}

void Tmw::Using_Click() {
    emit UsageHelpAsked();
}

void Tmw::DeleteFClick() {
    const QList<QListWidgetItem*> selected = Flist->selectedItems();
    if (!selected.isEmpty()) DeleteFunction(Flist->row(selected.first()));
}

void Tmw::FlistSelectionChanged() {
    if (changingList_ || Flist->selectedItems().isEmpty()) return;
    FlistClick();
}

void Tmw::FlistClick() {
    SetFunctionText(FunctionItem(Flist->row(Flist->selectedItems().first())));
    PlotFunction();
}

bool Tmw::FlistNavigate(int key) {
    if (!Flist->selectedItems().isEmpty() || Flist->count() == 0) return false;
    int row = -1;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_PageUp:
            row = 0;
            break;
        case Qt::Key_End:
        case Qt::Key_PageDown:
            row = Flist->count() - 1;
            break;
        default:
            return false;
    }
    // The selection change plots the entry, as a move of the selection does.
    Flist->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    return true;
}

void Tmw::FlistKeyPress(const QString& typed) {
    if (typed == QStringLiteral("t") || typed == QStringLiteral("T")) DeleteFClick();
}

void Tmw::FlistEnter() {
    if (Flist->count() > 0) DeleteF->setEnabled(true);
}

void Tmw::FlistExit() {
    DeleteF->setEnabled(false);
}
