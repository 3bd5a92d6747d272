#pragma once

// The main window (unit main) and its own controls: the picture control, the menu bar, the
// status bars.

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "lists/function_list.h"
#include "main/canvas.h"
#include "windows/answering_window.h"
#include "windows/rules/state.h"

#include <QMenuBar>
#include <QStatusBar>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

// The picture control: paints the bitmap with the colour of its bottom-left pixel left out, so
// the window's colour shows through, and reports pointer moves.
class TGraph : public QWidget {
    Q_OBJECT

  public:
    TGraph(const QImage* bitmap, QWidget* parent);

  signals:
    void PointerMoved(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    const QImage* bitmap_;
};

// The main window's menu bar, walked by keys as on the desktops users know: F10 or a lone Alt
// highlights the first title; Left and Right move the highlight between titles without opening
// them; Down, Enter or Space opens a drop-down menu and Enter or Space runs a plain title, while
// Up and Down do nothing on a plain title; Escape gives the keys back to the control that had
// them. Alt with a letter opens or runs its item at once.
class TMenuBar : public QMenuBar {
    Q_OBJECT

  public:
    explicit TMenuBar(QWidget* parent);

    void TakeKeys();
    void GiveKeysBack();
    // Whether the bar has the keys, a title highlighted or a drop-down menu open.
    bool HasKeys() const;
    // The title the keys stand on: highlighted, or with its drop-down menu open.
    QAction* Highlighted() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Highlight(QAction* title);
    QList<QAction*> Titles() const;

    bool keys_ = false;
    QPointer<QAction> highlighted_;
    QPointer<QWidget> previous_;
};

// A status bar with one text, which it draws close to its edges so that the longest scale texts
// fit.
class TStatusBar : public QStatusBar {
    Q_OBJECT

  public:
    explicit TStatusBar(QWidget* parent);
    // Where the text goes.
    QRect TextRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The main window (unit main): the picture, the function box and list, the menu. It names no other
// window: its menu and plotting say which window is to be shown, and the program's start-up shows
// it and, for the windows that answer, has this one wait on them. The list commands and the exit
// window see its list through plotaris::FunctionList.
class Tmw : public QWidget, public plotaris::FunctionList {
    Q_OBJECT

  public:
    explicit Tmw(QWidget* parent = nullptr);
    ~Tmw() override;

    // Redraws the axes once the zoom window has been used; run on activation and when the last
    // answering window it waited on (zoom, colour, syntax error, empty text) hands control back.
    void FormActivate();

    void DrawAxes();
    void PlotFunction();
    // Closes the window for the exit window's answers, also while it waits on another window.
    bool EndRun();

    plotaris::Colour BackgroundColour() const { return background_; }
    void SetBackgroundColour(plotaris::Colour c);

    const plotaris::Canvas& Canvas() const { return canvas_; }

    // The function box's text as bytes of the code page.
    std::string FunctionText() const;
    // Puts bytes into the function box; they are used as they are until the user edits the text.
    void SetFunctionText(const std::string& bytes);

    // The function list: the items' bytes are the truth, the list shows them decoded.
    int FunctionCount() const override;
    std::string FunctionItem(int index) const override;
    void AppendFunction(const std::string& bytes) override;
    void DeleteFunction(int index) override;

    // The value window, whose position the settings file keeps; the program's start-up gives it.
    void SetValueWindow(QWidget* fv) { valueWindow_ = fv; }

    // FormClose, the close handler: writes the settings file. False when the write failed (and
    // was reported); the window then stays open.
    bool FormClose();

    // The menu commands of the picture and the list files.
    void WriteToFile_Click();
    void WriteToClipboard_Click();
    void SaveFlClick();
    void LoadFlClick();

    // Controls and menu items, named as the program's documentation names them.
    TMenuBar* MainMenu1;
    QAction* Draw_;
    QAction* Clear_;
    QMenu* Help_;
    QAction* exp_;
    QAction* Using_;
    QAction* Exit_;
    QMenu* Other_;
    QAction* zoom_;
    QAction* WriteToFile_;
    QAction* WriteToClipboard_;
    QAction* SaveFl;
    QAction* LoadFl;
    QAction* DeleteF;
    QAction* bc_;
    QAction* Fv_;

    QLabel* Label1;
    QLineEdit* fnc;
    TGraph* graph;
    QLabel* Label5;
    QListWidget* Flist;
    QLabel* Label3;
    QLabel* Unit_;
    QLabel* Label2;
    QLabel* Xpos;
    QLabel* Label4;
    QLabel* Ypos;
    TStatusBar* Outcome;
    TStatusBar* Xmax;
    TStatusBar* Ymax;

  signals:
    // The menu's windows: the two help windows, the exit window, the value window; the zoom and
    // colour windows, on which this window waits.
    void ExpressionHelpAsked();
    void UsageHelpAsked();
    void ExitAsked();
    void ValueWindowAsked();
    void ZoomAsked();
    void ColourAsked();
    // A plot found the function text empty or not a valid function: the message is to be shown,
    // and this window waits on it.
    void EmptyText();
    void SyntaxError();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Runs FormClose however the window closes.
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void do_it(int key);
    void tracing(int X, int Y);
    void Draw_Click();
    void Clear_Click();
    void exp_Click();
    void Using_Click();
    void zoom_Click();
    void Exit_Click();
    void bc_Click();
    void Fv_Click();
    void DeleteFClick();
    void FlistClick();
    void FlistKeyPress(const QString& typed);
    void FlistEnter();
    void FlistExit();
    void FlistSelectionChanged();
    // Arrow keys with nothing selected start at the first entry. True when the key was used.
    bool FlistNavigate(int key);

    void SetStatus(QStatusBar* bar, const QString& text);

    plotaris::Canvas canvas_;
    plotaris::Colour background_ = plotaris::kTeal;
    // Bytes last put into fnc by the program, and the text it showed for them: they stand for
    // the box's content while the user leaves it alone, so bytes without a character survive.
    std::string setBytes_;
    QString setShown_;
    // In key events' time: auto-repeated Enters stamped earlier came while the last plot ran.
    quint64 enterRepeatsBefore_ = 0;
    bool changingList_ = false;
    bool endingRun_ = false;
    QWidget* focusBeforeDisable_ = nullptr;
    QPointer<QWidget> valueWindow_;
};

extern Tmw* mw;
