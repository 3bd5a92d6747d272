#include "main/main_mw.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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
#include <QStatusBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QValidator>
#include <cmath>

#include "engine/number_format.h"
#include "lists/ui/exit_exit_w.h"
#include "lists/ui/function_list_io.h"
#include "lists/ui/picture_export.h"
#include "main/plot_area.h"
#include "main/plotting.h"
#include "main/settings.h"
#include "resources/pictures.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit5_zw.h"
#include "windows/unit6_cw.h"
#include "windows/unit7_fv.h"
#include "windows/window_style.h"

Tmw* mw = nullptr;

namespace {

constexpr const char* kCodePage = "windows-1257";

QString Decode(const std::string& bytes) {
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Encode(const QString& text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

bool IsLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Function texts hold no line end, zero byte or other control character, and only characters
// the code page can hold, so nothing is ever replaced and every list saved loads again. The box
// holds no line break, so one in the new text came with what was just inserted (a paste or a
// drop, which ends at the cursor): the insertion is cut there, as a single-line box does. Any
// other refused character refuses the whole change.
class FunctionTextValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        for (qsizetype at = 0; at < input.size(); ++at) {
            if (!IsLineBreak(input[at])) continue;
            if (pos > at) {
                input.remove(at, pos - at);
                pos = static_cast<int>(at);
            } else {
                input.truncate(at);
            }
            --at;
        }
        for (const QChar c : input) {
            if (c.category() == QChar::Other_Control) return Invalid;
        }
        QStringEncoder encoder(kCodePage);
        const QByteArray bytes = encoder.encode(input);
        return encoder.hasError() ? Invalid : Acceptable;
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

QStatusBar* MakeStatusBar(QWidget* parent, const char* name, int x, int y, int width) {
    auto* bar = new QStatusBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setSizeGripEnabled(false);
    bar->setGeometry(x, y, width, 19);
    // Grey like a status bar, whatever the window's colour.
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    return bar;
}

}  // namespace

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
    setWindowIcon(QIcon(QPixmap::fromImage(pictures::AppIcon())));
    setFont(window_style::SmallFont());
    SetBackgroundColour(plotaris::kTeal);
    setAutoFillBackground(true);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar keeps the system's colour, not the window's.
    QPalette menuPalette = MainMenu1->palette();
    menuPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    MainMenu1->setPalette(menuPalette);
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
    connect(WriteToFile_, &QAction::triggered, this, [] { ::WriteToFile_Click(); });
    connect(WriteToClipboard_, &QAction::triggered, this, [] { ::WriteToClipboard_Click(); });
    connect(SaveFl, &QAction::triggered, this, [] { ::SaveFlClick(); });
    connect(LoadFl, &QAction::triggered, this, [] { ::LoadFlClick(); });
    connect(bc_, &QAction::triggered, this, &Tmw::bc_Click);
    connect(Fv_, &QAction::triggered, this, &Tmw::Fv_Click);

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

    graph = new TGraph(&canvas_.Image(), client);
    graph->setObjectName(QStringLiteral("graph"));
    graph->setGeometry(8, 40, plotaris::W, plotaris::H);
    connect(graph, &TGraph::PointerMoved, this, &Tmw::tracing);

    Label5 =
        window_style::MakeLabel(client, "Label5", QStringLiteral("Brėžtos funkcijos:"), 416, 8);

    Flist = new QListWidget(client);
    Flist->setObjectName(QStringLiteral("Flist"));
    Flist->setGeometry(416, 24, 121, 129);
    Flist->setSelectionMode(QAbstractItemView::SingleSelection);
    Flist->setItemDelegate(new FixedHeightDelegate(13, Flist));
    Flist->setUniformItemSizes(true);
    QPalette listPalette = Flist->palette();
    listPalette.setColor(QPalette::Base, Qt::white);
    Flist->setPalette(listPalette);
    Flist->installEventFilter(this);
    connect(Flist, &QListWidget::itemSelectionChanged, this, &Tmw::FlistSelectionChanged);

    Label3 = window_style::MakeLabel(client, "Label3", QStringLiteral("Vienetinės atkarpos ilgis:"),
                                     416, 160);
    Unit_ = MakeFixedLabel(client, "_Unit", 416, 176, 121);
    Label2 = window_style::MakeLabel(client, "Label2", QStringLiteral("X="), 416, 208);
    Xpos = MakeFixedLabel(client, "Xpos", 435, 208, 102);
    Label4 = window_style::MakeLabel(client, "Label4", QStringLiteral("Y="), 416, 230);
    Ypos = MakeFixedLabel(client, "Ypos", 435, 232, 102);

    Outcome = MakeStatusBar(client, "Outcome", 0, 368, 225);
    Xmax = MakeStatusBar(client, "Xmax", 224, 368, 169);
    Ymax = MakeStatusBar(client, "Ymax", 392, 368, 153);

    setTabOrder(fnc, Flist);
    fnc->setFocus();

    // Focus is lost while the window is disabled; it comes back where it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && isAncestorOf(now)) focusBeforeDisable_ = now;
    });

    FormCreate();
}

Tmw::~Tmw() {
    if (mw == this) mw = nullptr;
}

void Tmw::FormCreate() {
    ReadSettings(this);
    plotaris::Scale = 200;
    Xpos->setText(QStringLiteral("0"));
    Ypos->setText(QStringLiteral("0"));
    DrawAxes();
}

bool Tmw::HandBack() {
    for (const QWidget* waiting : std::initializer_list<const QWidget*>{zw, cw, DialogBox, db2}) {
        if (waiting && waiting->isVisible()) return false;
    }
    setEnabled(true);
    // Without a window manager the main window is not activated again by itself.
    FormActivate();
    return true;
}

void Tmw::FormActivate() {
    if (plotaris::RedrawOnActivate) DrawAxes();
}

bool Tmw::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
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
        do_it(static_cast<QKeyEvent*>(event)->key());
    } else if (watched == Flist) {
        switch (event->type()) {
            case QEvent::KeyPress:
                FlistKeyPress(static_cast<QKeyEvent*>(event)->text());
                break;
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
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(plotaris::ToQRgb(c)));
    setPalette(p);
}

void Tmw::DrawAxes() {
    const plotaris::ScaleTexts texts =
        plotaris::DrawAxes(canvas_, window_style::DecimalSeparator());
    Unit_->setText(QString::fromStdString(texts.unit));
    SetStatus(Xmax, QString::fromStdString(texts.xmax));
    SetStatus(Ymax, QString::fromStdString(texts.ymax));
    graph->update();
}

void Tmw::tracing(int X, int Y) {
    const char separator = window_style::DecimalSeparator();
    Xpos->setText(
        QString::fromStdString(engine::FormatGeneral(plotaris::PointerToX(X), separator)));
    Ypos->setText(
        QString::fromStdString(engine::FormatGeneral(plotaris::PointerToY(Y), separator)));
}

std::string Tmw::FunctionText() const {
    if (fnc->text() == setShown_) return setBytes_;
    return Encode(fnc->text());
}

void Tmw::SetFunctionText(const std::string& bytes) {
    // setText takes no account of the length limit for the bytes kept; the box may show less.
    fnc->setText(Decode(bytes));
    setBytes_ = bytes;
    setShown_ = fnc->text();
}

void Tmw::PlotFunction() {
    const plotaris::PlotResult result =
        plotaris::PlotFunction(canvas_, FunctionText(), background_);
    graph->update();
    switch (result.outcome) {
        case plotaris::PlotOutcome::Empty:
            db2->show();
            setEnabled(false);
            return;
        case plotaris::PlotOutcome::SyntaxError:
            setEnabled(false);
            DialogBox->show();
            return;
        case plotaris::PlotOutcome::Completed:
            break;
    }
    SetStatus(Outcome, QStringLiteral("F(x)=") + Decode(result.text));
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
    auto* item = new QListWidgetItem(Decode(bytes));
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
    zw->show();
}

void Tmw::Exit_Click() {
    Exit_W->ShowAndFocus();
}

void Tmw::closeEvent(QCloseEvent* event) {
    // The settings are written however the window closes; an input/output error keeps it open.
    if (!WriteSettings()) {
        event->ignore();
        return;
    }
    event->accept();
}

void Tmw::bc_Click() {
    cw->ShowFromMenu();
}

void Tmw::Fv_Click() {
    Fv->show();
}

void Tmw::exp_Click() {
    exps_h->show();
}

void Tmw::Using_Click() {
    using_h->show();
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

void Tmw::FlistKeyPress(const QString& typed) {
    if (typed == QStringLiteral("t") || typed == QStringLiteral("T")) DeleteFClick();
}

void Tmw::FlistEnter() {
    if (Flist->count() > 0) DeleteF->setEnabled(true);
}

void Tmw::FlistExit() {
    DeleteF->setEnabled(false);
}
