// Long random sequences of user actions over all ten windows of the program, with the rules by
// which the windows wait on each other checked after every step.
//
// Only what a user could do at that moment is done: input goes to visible, enabled windows, and
// a window is activated (as a click on it does) before it takes input. Disabled windows are sent
// input too, as the window system delivers it (keys to the window's focus, clicks to the control
// under the pointer) and straight to the main window's controls, and must ignore it. Closing the
// main window ends the run as in the program; the sequence goes on with a new run in the same
// directory, which reads the settings file that the closed run wrote.
//
// A failure prints the seed, every step and a shortened replay. PLOTARIS_STATE_SEED and
// PLOTARIS_STATE_STEPS run one sequence of one's choosing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "lists/ui/exit_w.h"
#include "lists/ui/settings_io.h"
#include "main/canvas.h"
#include "main/main_mw.h"
#include "main/plot_area.h"
#include "main/startup.h"
#include "tests/support/colour_test_support.h"
#include "tests/support/program_fixture.h"
#include "windows/colour_grid.h"
#include "windows/questions.h"
#include "windows/rules/decimal_separator.h"
#include "windows/rules/state.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit5_zw.h"
#include "windows/unit6_cw.h"
#include "windows/unit7_fv.h"
#include "windows/unit8_db1.h"
#include "windows/window_style.h"

namespace {

// The windows in the program's order of creation.
enum Win : int { kMw, kExpsH, kDialogBox, kUsingH, kZw, kCw, kFv, kExitW, kDb1, kDb2, kWindows };
const char* const kWinNames[kWindows] = {"mw", "exps_h", "DialogBox", "using_h", "zw",
                                         "cw", "Fv",     "Exit_W",    "db1",     "db2"};
// The windows the main window waits on while they are shown.
constexpr std::array<int, 4> kAnswering = {kZw, kCw, kDialogBox, kDb2};

QWidget* Window(int w) {
    return AllProgramWindows()[w];
}

bool Usable(int w) {
    return Window(w)->isVisible() && Window(w)->isEnabled();
}

struct MenuItem {
    const char* name;
    QAction* Tmw::*action;
};
enum Menu : int {
    kDraw,
    kClear,
    kExp,
    kUsing,
    kExit,
    kZoom,
    kWriteToFile,
    kWriteToClipboard,
    kSaveFl,
    kLoadFl,
    kDeleteF,
    kBc,
    kFvMenu,
    kMenuItems
};
const MenuItem kMenu[kMenuItems] = {
    {"Draw_", &Tmw::Draw_},
    {"Clear_", &Tmw::Clear_},
    {"exp_", &Tmw::exp_},
    {"Using_", &Tmw::Using_},
    {"Exit_", &Tmw::Exit_},
    {"zoom_", &Tmw::zoom_},
    {"WriteToFile_", &Tmw::WriteToFile_},
    {"WriteToClipboard_", &Tmw::WriteToClipboard_},
    {"SaveFl", &Tmw::SaveFl},
    {"LoadFl", &Tmw::LoadFl},
    {"DeleteF", &Tmw::DeleteF},
    {"bc_", &Tmw::bc_},
    {"Fv_", &Tmw::Fv_},
};
const int kMenuWeights[kMenuItems] = {3, 2, 1, 1, 2, 3, 1, 1, 2, 2, 2, 2, 3};

std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// Texts typed into the function box: valid ones, syntax errors, the empty text, texts with no
// value somewhere, an overflow, a character the code page lacks (refused as typed), one of the
// full 255 characters and one longer than the box takes.
const std::vector<std::string> kFunctionTexts = {
    "sin(x)",
    "x^2",
    "2*cos(x)^2",
    "SIN(X)",
    "x",
    "1/x",
    "abs(x)-1",
    "ln(x)",
    "sqrt(x)",
    "exp(1/x^2)",
    "arcsin(x)",
    "tg(x)",
    "x^5",
    "sin(",
    "x)+(1",
    "#",
    "2**x",
    "",
    "   ",
    "ą+x",
    "sin(x)中",
    "x" + Repeated("+x", 127),
    Repeated("1+", 150),
};

struct ZoomText {
    const char* text;
    int accepted;  // the scale Enter takes, 0 when it refuses the text
};
const std::vector<ZoomText> kZoomTexts = {
    {"300", 300}, {"0", 0},      {"abc", 0},    {"70000", 0},      {"$12C", 300}, {"", 0},
    {"-5", 0},    {" 300", 300}, {"+300", 300}, {"12a", 0},        {"300 ", 0},   {"65535", 65535},
    {"65536", 0}, {"1", 1},      {"150", 150},  {"1999999999", 0}, {"40", 40},
};

struct ValueText {
    const char* text;
    bool number;
};
const std::vector<ValueText> kValueTexts = {
    {"2", true},    {"0", true}, {"0.5", true},  {"1e2", true},  {" 2", true},  {"-1", true},
    {"1e-3", true}, {"", false}, {"abc", false}, {"1,5", false}, {"2 ", false},
};

// The scroll bar's actions: steps, pages, the ends, and a drag of the thumb to a position.
const QAbstractSlider::SliderAction kScrollActions[] = {
    QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
    QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
    QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum,
};
constexpr int kScrollDrag = 6;
const int kDragPositions[] = {1, 100, 65535, 65536, 1999999999};

// Keys typed into the list: the two delete keys, two letters its search may find, the arrows.
struct ListKey {
    const char* name;
    Qt::Key key;
    char ch;  // 0: a key without text
};
const ListKey kListKeys[] = {{"t", Qt::Key_T, 't'},     {"T", Qt::Key_T, 'T'},
                             {"x", Qt::Key_X, 'x'},     {"s", Qt::Key_S, 's'},
                             {"Down", Qt::Key_Down, 0}, {"Up", Qt::Key_Up, 0}};

// What the file dialogs answer: a name in the run's directory, or cancelled (empty).
const std::vector<QString> kSaveAnswers = {"", "one.fs", "two.fs", "no-such-dir/three.fs"};
const std::vector<QString> kLoadAnswers = {
    "", "one.fs", "two.fs", "crafted.fs", "not-a-list.fs", "empty.fs", "missing.fs"};
const std::vector<QString> kPictureAnswers = {"", "picture.bmp", "no-such-dir/picture.bmp"};

// Files every sequence starts with: an upper-case item, an empty one, a byte with no character.
const std::vector<std::string> kCraftedItems = {"SIN(X)", "", "x^2", "\x81x", "tg(x)"};

// Input sent to a disabled window, which must change nothing.
const char* const kIgnoredMw[] = {"Enter",
                                  "Escape",
                                  "Alt+B",
                                  "click fnc",
                                  "click list row",
                                  "Enter sent to fnc",
                                  "t sent to Flist",
                                  "click menu Brėžti",
                                  "pointer over the picture"};
const char* const kIgnoredFv[] = {"Enter", "click Skaičiuoti", "typed 7"};

enum class Kind {
    Menu,        // a: the menu item
    FncKey,      // a: 0 Enter, 1 Escape
    FncType,     // a: the text
    FlistPick,   // a: the row, taken modulo the list's length
    FlistKey,    // a: the key
    Button,      // window, a: the button
    Close,       // window
    EscapeKey,   // window
    ZoomEnter,   // a: the text
    ZoomScroll,  // a: the action, b: the drag position
    ValueAsk,    // a: the X text, b: 0 Enter, 1 the button
    GridPick,    // a: the pressed cell, b: the cell released on, c: 0 primary, 1 secondary
    Pointer,     // a, b: the pointer's place over the picture
    Ignored,     // window (disabled), a: the input
};

struct Step {
    Kind kind = Kind::Menu;
    int window = kMw;
    int a = 0;
    int b = 0;
    int c = 0;
    QString answer;  // what a file dialog answers, if one is asked

    std::string Describe() const;
};

std::string Quoted(const std::string& text) {
    if (text.size() > 24)
        return "«" + text.substr(0, 12) + "…» (" + std::to_string(text.size()) + " characters)";
    return "«" + text + "»";
}

std::string ButtonName(int window, int button) {
    switch (window) {
        case kDialogBox:
            return button == 0 ? "Atšaukti" : "Pagalba";
        case kCw:
            return button == 0 ? "Patvirtinti" : "Atsisakyti";
        case kExitW:
            return button == 0 ? "Taip" : button == 1 ? "Ne" : "Atsisakyti";
        default:
            return "Patvirtinti";
    }
}

std::string Step::Describe() const {
    std::ostringstream out;
    const std::string answered =
        answer.isEmpty() ? "cancelled" : "answered " + answer.toStdString();
    switch (kind) {
        case Kind::Menu:
            out << "menu " << kMenu[a].name;
            if (a == kSaveFl || a == kLoadFl || a == kWriteToFile) out << ", dialog " << answered;
            break;
        case Kind::FncKey:
            out << (a == 0 ? "Enter" : "Escape") << " in fnc";
            break;
        case Kind::FncType:
            out << "type " << Quoted(kFunctionTexts[a]) << " into fnc";
            break;
        case Kind::FlistPick:
            out << "click list row " << a << " (modulo the length)";
            break;
        case Kind::FlistKey:
            out << "key " << kListKeys[a].name << " in Flist";
            break;
        case Kind::Button:
            out << kWinNames[window] << " button \"" << ButtonName(window, a) << "\"";
            if (window == kExitW && a == 0) out << ", dialog " << answered;
            break;
        case Kind::Close:
            out << "close " << kWinNames[window];
            break;
        case Kind::EscapeKey:
            out << "Escape in " << kWinNames[window];
            break;
        case Kind::ZoomEnter:
            out << "zw: type " << Quoted(kZoomTexts[a].text) << ", Enter";
            break;
        case Kind::ZoomScroll:
            if (a == kScrollDrag)
                out << "zw: drag the scroll bar to " << kDragPositions[b];
            else
                out << "zw: scroll bar action " << a;
            break;
        case Kind::ValueAsk:
            out << "Fv: X " << Quoted(kValueTexts[a].text) << ", "
                << (b == 0 ? "Enter" : "Skaičiuoti");
            break;
        case Kind::GridPick:
            out << "cw: " << (c == 0 ? "primary" : "secondary") << " button on cell " << a;
            if (b != a) out << ", dragged to cell " << b;
            break;
        case Kind::Pointer:
            out << "pointer over the picture at " << a << ", " << b;
            break;
        case Kind::Ignored:
            out << "disabled " << kWinNames[window] << " sent "
                << (window == kMw ? kIgnoredMw[a] : kIgnoredFv[a]);
            break;
    }
    return out.str();
}

const char* KindName(Kind kind) {
    static const char* const names[] = {"menu",       "fnc key",      "fnc typing", "list click",
                                        "list key",   "button",       "close",      "Escape",
                                        "zoom Enter", "zoom scroll",  "value",      "grid pick",
                                        "pointer",    "ignored input"};
    return names[static_cast<int>(kind)];
}

std::string Lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

// Everything a step may change that the checks look at.
struct Snapshot {
    std::array<bool, kWindows> visible{};
    std::array<bool, kWindows> enabled{};
    std::vector<std::string> list;
    int selected = -1;
    int pen = 0;
    QImage picture;
    std::string fnc;
    QString xv;
    QString result;
    QString xr;
    QString pointer;
    std::uint16_t scale = 0;
    plotaris::Colour background = 0;
};

Snapshot Take() {
    Snapshot s;
    for (int w = 0; w < kWindows; ++w) {
        s.visible[w] = Window(w)->isVisible();
        s.enabled[w] = Window(w)->isEnabled();
    }
    for (int i = 0; i < mw->FunctionCount(); ++i) s.list.push_back(mw->FunctionItem(i));
    const QList<QListWidgetItem*> selected = mw->Flist->selectedItems();
    s.selected = selected.isEmpty() ? -1 : mw->Flist->row(selected.first());
    s.pen = plotaris::PenIndex;
    s.picture = mw->Canvas().Image();
    s.fnc = mw->FunctionText();
    s.xv = Fv->Xv->text();
    s.result = Fv->Result->text();
    s.xr = zw->xr->text();
    s.pointer = mw->Xpos->text() + QLatin1Char(' ') + mw->Ypos->text();
    s.scale = plotaris::Scale;
    s.background = mw->BackgroundColour();
    return s;
}

// An item's bytes are of the code page: the others are shown by their numbers.
std::string Escaped(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            text += code;
        }
    }
    return text;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + Quoted(Escaped(items[i]));
    return text + "]";
}

struct Failure {
    std::size_t step;
    std::string id;  // what broke, to recognise the same fault in a shortened replay
    std::string message;
};

// The empty axes and scale texts of a scale, drawn apart from the program's picture.
struct Axes {
    QImage picture;
    plotaris::ScaleTexts texts;
};
const Axes& AxesAt(std::uint16_t scale) {
    static std::map<std::uint16_t, Axes> drawn;
    auto found = drawn.find(scale);
    if (found == drawn.end()) {
        // Drawing works on the unit's state, which the program must find as it left it.
        const std::uint16_t scaleNow = plotaris::Scale;
        const std::int32_t penNow = plotaris::PenIndex;
        plotaris::Scale = scale;
        plotaris::Canvas canvas(plotaris::W, plotaris::H);
        const plotaris::ScaleTexts texts = plotaris::DrawAxes(canvas, plotaris::DecimalSeparator());
        plotaris::Scale = scaleNow;
        plotaris::PenIndex = penNow;
        found = drawn.emplace(scale, Axes{canvas.Image(), texts}).first;
    }
    return found->second;
}

// The questions the program asked during one step.
struct Questions {
    int saveList = 0;
    int openList = 0;
    int savePicture = 0;
    std::vector<std::pair<QString, QString>> errorBoxes;
    std::vector<QString> platformErrors;
};

QtMessageHandler previousHandler = nullptr;

void QuietTestWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt Test warns of every key or click a control leaves unhandled, as fnc does with Enter.
    if (text.contains(QStringLiteral("not accepted by receiving widget"))) return;
    // The offscreen platform cannot raise windows or pass size hints on.
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (previousHandler) previousHandler(type, context, text);
}

class Program {
  public:
    Program() {
        if (!session_.Entered()) {
            Fail(0, "setup", "no temporary directory");
            return;
        }
        Write("crafted.fs", "SIN(X)\r\n\r\nx^2\r\n\x81x\r\ntg(x)\r\nPlotaris: function list\r\n");
        knownLists_["crafted.fs"] = kCraftedItems;
        Write("empty.fs", "Plotaris: function list\r\n");
        knownLists_["empty.fs"] = {};
        Write("not-a-list.fs", "sin(x)\r\nx^2\r\n");

        questions::SaveFileName = [this](QWidget*, const QString&, const QString&) {
            ++asked_.saveList;
            return AnswerPath();
        };
        questions::OpenFileName = [this](QWidget*, const QString&, const QString&) {
            ++asked_.openList;
            return AnswerPath();
        };
        questions::SavePictureName = [this](QWidget*) {
            ++asked_.savePicture;
            return AnswerPath();
        };
        questions::ErrorBox = [this](const QString& caption, const QString& text) {
            asked_.errorBoxes.emplace_back(caption, text);
        };
        questions::PlatformError = [this](const QString& text) {
            asked_.platformErrors.push_back(text);
        };
        Start();
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::vector<Failure>& Failures() const { return failures_; }
    int Runs() const { return runs_; }
    // How often each kind of step ran and each waiting state came about.
    const std::map<std::string, int>& Coverage() const { return coverage_; }

    // A step that the present state allows, chosen at random.
    Step Choose(std::mt19937& rng) const;

    // Runs one step when the present state allows it (a shortened replay may ask for one that
    // it does not) and checks the rules afterwards.
    void Perform(const Step& step);

  private:
    void Start();
    void End();
    bool Possible(const Step& step) const;
    void Prepare(const Step& step);
    void Act(const Step& step);
    void Check(const Step& step, const Snapshot& before, const Snapshot& after);
    void CheckRunEnd(const Step& step, const Snapshot& before);
    void Fail(std::size_t step, const std::string& id, const std::string& message) {
        failures_.push_back({step, id, message});
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(session_.Dir().filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            Fail(0, "setup", "cannot write " + name.toStdString());
    }
    QString AnswerPath() const {
        return current_.answer.isEmpty() ? QString() : session_.Dir().filePath(current_.answer);
    }
    static bool Fails(const QString& answer) { return answer.startsWith("no-such-dir/"); }

    std::map<QString, std::vector<std::string>> knownLists_;
    std::vector<Failure> failures_;
    Questions asked_;
    Step current_;
    std::size_t stepNo_ = 0;
    int foreground_ = 0;  // the colour grid's foreground cell, as the picks made it
    int runs_ = 0;
    std::map<std::string, int> coverage_;
    // Last: the last run ends before the recorders' targets above go.
    ProgramRuns session_;
};

void Program::Start() {
    ProgramRuns::Start();
    QApplication::processEvents();
    foreground_ = 0;
    ++runs_;

    for (int w = 1; w < kWindows; ++w) {
        if (Window(w)->isVisible())
            Fail(stepNo_, "start", std::string(kWinNames[w]) + " is shown at start");
    }
    if (!mw->isVisible() || !mw->isEnabled()) Fail(stepNo_, "start", "mw is not usable at start");
}

void Program::End() {
    ProgramRuns::End();
}

bool Program::Possible(const Step& step) const {
    switch (step.kind) {
        case Kind::Menu:
            return Usable(kMw) && (mw->*kMenu[step.a].action)->isEnabled();
        case Kind::FncKey:
        case Kind::FncType:
        case Kind::FlistKey:
            return Usable(kMw);
        case Kind::FlistPick:
            return Usable(kMw) && mw->FunctionCount() > 0;
        case Kind::Ignored:
            return Window(step.window)->isVisible() && !Window(step.window)->isEnabled();
        default:
            return Usable(step.window);
    }
}

Step Program::Choose(std::mt19937& rng) const {
    struct Candidate {
        int weight;
        Step step;
    };
    std::vector<Candidate> candidates;
    auto add = [&candidates](int weight, Kind kind, int window = kMw, int a = 0) {
        Step step;
        step.kind = kind;
        step.window = window;
        step.a = a;
        candidates.push_back({weight, step});
    };

    if (Usable(kMw)) {
        for (int m = 0; m < kMenuItems; ++m) {
            if ((mw->*kMenu[m].action)->isEnabled()) add(kMenuWeights[m], Kind::Menu, kMw, m);
        }
        add(5, Kind::FncKey, kMw, 0);
        add(3, Kind::FncKey, kMw, 1);
        add(5, Kind::FncType);
        if (mw->FunctionCount() > 0) add(4, Kind::FlistPick);
        add(3, Kind::FlistKey);
        add(1, Kind::Close, kMw);
        add(2, Kind::Pointer);
    }
    for (int w : {kExpsH, kUsingH}) {
        if (Usable(w)) add(2, Kind::Close, w);
    }
    if (Usable(kDialogBox)) {
        add(3, Kind::Button, kDialogBox, 0);
        add(2, Kind::Button, kDialogBox, 1);
        add(1, Kind::Close, kDialogBox);
        add(1, Kind::EscapeKey, kDialogBox);
    }
    for (int w : {kDb1, kDb2}) {
        if (Usable(w)) {
            add(3, Kind::Button, w, 0);
            add(1, Kind::Close, w);
            add(1, Kind::EscapeKey, w);
        }
    }
    if (Usable(kZw)) {
        add(5, Kind::ZoomEnter, kZw);
        add(3, Kind::ZoomScroll, kZw);
        add(1, Kind::Close, kZw);
    }
    if (Usable(kCw)) {
        add(4, Kind::GridPick, kCw);
        add(2, Kind::Button, kCw, 0);
        add(2, Kind::Button, kCw, 1);
        add(1, Kind::Close, kCw);
        add(1, Kind::EscapeKey, kCw);
    }
    if (Usable(kFv)) {
        add(5, Kind::ValueAsk, kFv);
        add(1, Kind::Close, kFv);
    }
    if (Usable(kExitW)) {
        add(1, Kind::Button, kExitW, 0);
        add(1, Kind::Button, kExitW, 1);
        add(2, Kind::Button, kExitW, 2);
        add(1, Kind::Close, kExitW);
    }
    for (int w : {kMw, kFv}) {
        if (Window(w)->isVisible() && !Window(w)->isEnabled()) add(2, Kind::Ignored, w);
    }

    int total = 0;
    for (const Candidate& c : candidates) total += c.weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(rng);
    Step step;
    for (const Candidate& c : candidates) {
        if (pick < c.weight) {
            step = c.step;
            break;
        }
        pick -= c.weight;
    }
    auto below = [&rng](std::size_t n) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(rng);
    };
    switch (step.kind) {
        case Kind::Menu:
            if (step.a == kSaveFl) step.answer = kSaveAnswers[below(kSaveAnswers.size())];
            if (step.a == kLoadFl) step.answer = kLoadAnswers[below(kLoadAnswers.size())];
            if (step.a == kWriteToFile)
                step.answer = kPictureAnswers[below(kPictureAnswers.size())];
            break;
        case Kind::FncType:
            step.a = below(kFunctionTexts.size());
            break;
        case Kind::FlistPick:
            step.a = below(64);
            break;
        case Kind::FlistKey:
            step.a = below(std::size(kListKeys));
            break;
        case Kind::Button:
            if (step.window == kExitW && step.a == 0)
                step.answer = kSaveAnswers[below(kSaveAnswers.size())];
            break;
        case Kind::ZoomEnter:
            step.a = below(kZoomTexts.size());
            break;
        case Kind::ZoomScroll:
            step.a = below(std::size(kScrollActions) + 1);
            step.b = below(std::size(kDragPositions));
            break;
        case Kind::ValueAsk:
            step.a = below(kValueTexts.size());
            step.b = below(2);
            break;
        case Kind::GridPick:
            step.a = below(16);
            step.b = below(3) == 0 ? below(16) : step.a;
            step.c = below(3) == 0 ? 1 : 0;
            break;
        case Kind::Pointer:
            step.a = below(3) == 0 ? 0 : below(plotaris::W);
            step.b = below(3) == 0 ? plotaris::H - 1 : below(plotaris::H);
            break;
        case Kind::Ignored:
            step.a = below(step.window == kMw ? std::size(kIgnoredMw) : std::size(kIgnoredFv));
            break;
        default:
            break;
    }
    return step;
}

// Replaces the text of a line edit as a user does: select it all, then type over it.
void TypeOver(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar ch : text) {
        // Qt Test's typing knows only ASCII; other letters come as text with no key code.
        if (ch.unicode() < 0x80)
            QTest::keyClick(edit, static_cast<char>(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Qt Test moves the pointer only with a button held; a plain move is sent as the window system
// sends it.
void MovePointer(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, mw->graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(mw->graph, &move);
}

void Program::Prepare(const Step& step) {
    if (step.kind == Kind::Ignored) return;
    // A click on a window activates it; the main window redraws then once the zoom has been used.
    QWidget* window = Window(step.window);
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::processEvents();
    }
    switch (step.kind) {
        case Kind::FncKey:
        case Kind::FncType:
            if (QApplication::focusWidget() != mw->fnc) {
                QTest::mouseClick(mw->fnc, Qt::LeftButton);
                QApplication::processEvents();
            }
            break;
        case Kind::FlistKey:
            if (QApplication::focusWidget() != mw->Flist) {
                mw->Flist->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
            }
            break;
        case Kind::FlistPick:
            mw->Flist->scrollToItem(mw->Flist->item(step.a % mw->FunctionCount()));
            break;
        default:
            break;
    }
}

void Program::Act(const Step& step) {
    QWidget* window = Window(step.window);
    switch (step.kind) {
        case Kind::Menu:
            (mw->*kMenu[step.a].action)->trigger();
            break;
        case Kind::FncKey:
            QTest::keyClick(mw->fnc, step.a == 0 ? Qt::Key_Return : Qt::Key_Escape);
            break;
        case Kind::FncType:
            TypeOver(mw->fnc, QString::fromStdString(kFunctionTexts[step.a]));
            break;
        case Kind::FlistPick: {
            const QRect rect =
                mw->Flist->visualItemRect(mw->Flist->item(step.a % mw->FunctionCount()));
            QTest::mouseClick(mw->Flist->viewport(), Qt::LeftButton, {}, rect.center());
            break;
        }
        case Kind::FlistKey: {
            const ListKey& key = kListKeys[step.a];
            if (key.ch)
                QTest::keyClick(mw->Flist, key.ch);
            else
                QTest::keyClick(mw->Flist, key.key);
            break;
        }
        case Kind::Button: {
            QPushButton* button = nullptr;
            switch (step.window) {
                case kDialogBox:
                    button = step.a == 0 ? DialogBox->Button1 : DialogBox->Button2;
                    break;
                case kCw:
                    button = step.a == 0 ? cw->Button1 : cw->Button2;
                    break;
                case kExitW:
                    button = step.a == 0   ? Exit_W->Button1
                             : step.a == 1 ? Exit_W->Button2
                                           : Exit_W->Button3;
                    break;
                case kDb1:
                    button = db1->Button1;
                    break;
                case kDb2:
                    button = db2->Button1;
                    break;
                default:
                    break;
            }
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Kind::Close:
            window->close();
            break;
        case Kind::EscapeKey:
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            break;
        case Kind::ZoomEnter:
            QTest::mouseClick(zw->xr, Qt::LeftButton);
            TypeOver(zw->xr, QString::fromLatin1(kZoomTexts[step.a].text));
            QTest::keyClick(zw->xr, Qt::Key_Return);
            break;
        case Kind::ZoomScroll:
            if (step.a == kScrollDrag) {
                zw->Sb->setSliderDown(true);
                zw->Sb->setSliderPosition(kDragPositions[step.b]);
                zw->Sb->setSliderDown(false);
            } else {
                zw->Sb->triggerAction(kScrollActions[step.a]);
            }
            break;
        case Kind::ValueAsk:
            QTest::mouseClick(Fv->Xv, Qt::LeftButton);
            TypeOver(Fv->Xv, QString::fromLatin1(kValueTexts[step.a].text));
            if (step.b == 0)
                QTest::keyClick(Fv->Xv, Qt::Key_Return);
            else
                QTest::mouseClick(Fv->Button1, Qt::LeftButton);
            break;
        case Kind::GridPick: {
            const Qt::MouseButton button = step.c == 0 ? Qt::LeftButton : Qt::RightButton;
            QTest::mousePress(cw->Cgrid, button, {}, CellCentre(step.a));
            if (step.b != step.a) QTest::mouseMove(cw->Cgrid, CellCentre(step.b));
            QTest::mouseRelease(cw->Cgrid, button, {}, CellCentre(step.b));
            break;
        }
        case Kind::Pointer:
            MovePointer(QPoint(step.a, step.b));
            break;
        case Kind::Ignored:
            // Keys as the window system delivers them: to the window, which passes them to its
            // focus; clicks to the control under the pointer.
            if (step.window == kFv) {
                switch (step.a) {
                    case 0:
                        QTest::keyClick(Fv->windowHandle(), Qt::Key_Return);
                        break;
                    case 1:
                        QTest::mouseClick(Fv->Button1, Qt::LeftButton);
                        break;
                    default:
                        QTest::keyClick(Fv->windowHandle(), '7');
                        break;
                }
                break;
            }
            switch (step.a) {
                case 0:
                    QTest::keyClick(mw->windowHandle(), Qt::Key_Return);
                    break;
                case 1:
                    QTest::keyClick(mw->windowHandle(), Qt::Key_Escape);
                    break;
                case 2:
                    QTest::keyClick(mw->windowHandle(), Qt::Key_B, Qt::AltModifier);
                    break;
                case 3:
                    QTest::mouseClick(mw->fnc, Qt::LeftButton);
                    break;
                case 4: {
                    QPoint at(5, 5);
                    if (mw->FunctionCount() > 0)
                        at = mw->Flist->visualItemRect(mw->Flist->item(0)).center();
                    QTest::mouseClick(mw->Flist->viewport(), Qt::LeftButton, {}, at);
                    break;
                }
                case 5:
                    QTest::keyClick(mw->fnc, Qt::Key_Return);
                    break;
                case 6:
                    QTest::keyClick(mw->Flist, 't');
                    break;
                case 7:
                    QTest::mouseClick(mw->MainMenu1, Qt::LeftButton, {},
                                      mw->MainMenu1->actionGeometry(mw->Draw_).center());
                    break;
                default:
                    MovePointer(QPoint(123, 45));
                    break;
            }
            break;
    }
}

void Program::Perform(const Step& step) {
    ++stepNo_;
    if (!mw || !Possible(step)) {
        ++coverage_["skipped"];
        return;
    }
    ++coverage_[KindName(step.kind)];
    current_ = step;
    Prepare(step);
    const Snapshot before = Take();
    asked_ = Questions();
    Act(step);
    QApplication::processEvents();
    if (before.visible[kMw] && !mw->isVisible()) {
        CheckRunEnd(step, before);
        return;
    }
    const Snapshot after = Take();
    for (int w = 0; w < kWindows; ++w) {
        if (!before.visible[w] && after.visible[w])
            ++coverage_[std::string(kWinNames[w]) + " shown" +
                        (step.kind == Kind::ValueAsk ? " by Fv" : "")];
    }
    if (!after.enabled[kMw] && after.visible[kFv] && after.enabled[kFv])
        ++coverage_["Fv usable beside waiting mw"];
    int waitingBefore = 0, waitingAfter = 0;
    for (int w : kAnswering) {
        waitingBefore += before.visible[w];
        waitingAfter += after.visible[w];
    }
    if (waitingAfter >= 1 && waitingAfter < waitingBefore)
        ++coverage_["an answer beside another waiting window"];
    Check(step, before, after);
}

void Program::CheckRunEnd(const Step& step, const Snapshot& before) {
    const bool closes =
        (step.kind == Kind::Close && step.window == kMw) ||
        (step.kind == Kind::Button && step.window == kExitW && step.a == 1) ||
        (step.kind == Kind::Button && step.window == kExitW && step.a == 0 && !Fails(step.answer));
    if (!closes) Fail(stepNo_, "mw closed", "the main window closed, which this step must not do");
    if (step.kind == Kind::Button && step.window == kExitW && step.a == 0) {
        if (asked_.saveList != 1) Fail(stepNo_, "questions", "\"Taip\" did not ask for a file");
        if (!step.answer.isEmpty()) knownLists_[step.answer] = before.list;
    }
    const QFileInfo settings(SettingsFilePath());
    if (!settings.isFile() || settings.size() != 32)
        Fail(stepNo_, "settings", "no settings file of 32 bytes after the main window closed");

    // The user starts the program again.
    const plotaris::Colour colour = mw->BackgroundColour();
    End();
    Start();
    if (mw->BackgroundColour() != colour)
        Fail(stepNo_, "settings", "the background colour did not come back with the next run");
}

void Program::Check(const Step& step, const Snapshot& before, const Snapshot& after) {
    auto fail = [this](const std::string& id, const std::string& message) {
        Fail(stepNo_, id, message);
    };

    // Nothing blocks the event loop: no real dialog or popup was opened.
    if (QApplication::activeModalWidget()) fail("modal", "a modal window is open");
    if (QApplication::activePopupWidget()) fail("popup", "a popup is open");

    // Only the main window and the value window ever wait.
    for (int w = 0; w < kWindows; ++w) {
        if (w != kMw && w != kFv && !after.enabled[w])
            fail("enabled", std::string(kWinNames[w]) + " is disabled");
    }

    // The value window waits exactly while its message window is shown.
    if (after.enabled[kFv] == after.visible[kDb1])
        fail("Fv", after.visible[kDb1] ? "Fv is enabled while db1 waits"
                                       : "Fv is disabled with nothing to wait for");

    // The main window: an answering window that is shown finds it disabled, and only the
    // answer of one gives it back.
    bool shown = false;
    bool gone = false;
    for (int w : kAnswering) {
        if (!before.visible[w] && after.visible[w]) shown = true;
        if (before.visible[w] && !after.visible[w]) gone = true;
    }
    if (shown && after.enabled[kMw]) fail("table", "an answering window came with mw enabled");
    if (!before.enabled[kMw] && after.enabled[kMw] && !gone)
        fail("table", "mw was enabled without an answer");

    // And it is disabled exactly while one of them waits: with two waiting on it (the zoom
    // window and the value window's syntax error, say), the first answer leaves it disabled and
    // the last one gives it back.
    std::string waiting;
    for (int w : kAnswering) {
        if (after.visible[w]) waiting += std::string(waiting.empty() ? "" : ", ") + kWinNames[w];
    }
    if (after.enabled[kMw] && !waiting.empty())
        fail("waiting", "mw is enabled while " + waiting + " still waits on it");
    if (!after.enabled[kMw] && waiting.empty())
        fail("waiting", "mw is disabled with no answering window shown");

    // While the main window is usable, its picture is drawn at the scale that plotting and the
    // pointer read-out use; the waiting rules are what make it so.
    if (after.enabled[kMw] &&
        mw->Xmax->currentMessage().toStdString() != AxesAt(plotaris::Scale).texts.xmax) {
        fail("scale texts", "mw is usable with a picture of another scale than " +
                                std::to_string(plotaris::Scale));
    }

    if (plotaris::Scale == 0) fail("scale", "Scale is 0");

    // "Taip" (unless the save failed), "Ne" and the title bar end the run.
    if ((step.kind == Kind::Close && step.window == kMw) ||
        (step.kind == Kind::Button && step.window == kExitW && step.a < 2 &&
         !(step.a == 0 && Fails(step.answer))))
        fail("mw closed", "the main window did not close");

    // The questions asked are those of the step.
    const bool listSave = (step.kind == Kind::Menu && step.a == kSaveFl) ||
                          (step.kind == Kind::Button && step.window == kExitW && step.a == 0);
    const bool listLoad = step.kind == Kind::Menu && step.a == kLoadFl;
    const bool pictureSave = step.kind == Kind::Menu && step.a == kWriteToFile;
    if (asked_.saveList != (listSave ? 1 : 0) || asked_.openList != (listLoad ? 1 : 0) ||
        asked_.savePicture != (pictureSave ? 1 : 0))
        fail("questions", "the file dialogs asked are not those of the step");
    const bool fileFails = (listSave || pictureSave) && Fails(step.answer);
    // Loading a name no file has (yet) fails to open it.
    const bool loadFails = listLoad && !step.answer.isEmpty() &&
                           !QFileInfo::exists(session_.Dir().filePath(step.answer));
    if (step.kind != Kind::ValueAsk) {
        const std::size_t expected = fileFails || loadFails ? 1 : 0;
        if (asked_.platformErrors.size() != expected)
            fail("questions", "expected " + std::to_string(expected) + " error reports, saw " +
                                  std::to_string(asked_.platformErrors.size()));
    }
    const bool zoomRefused = step.kind == Kind::ZoomEnter && kZoomTexts[step.a].accepted == 0;
    const bool notAList = listLoad && step.answer == "not-a-list.fs";
    const std::size_t boxes = zoomRefused || notAList ? 1 : 0;
    if (asked_.errorBoxes.size() != boxes)
        fail("questions", "expected " + std::to_string(boxes) + " message boxes, saw " +
                              std::to_string(asked_.errorBoxes.size()));
    else if (zoomRefused && asked_.errorBoxes[0] !=
                                std::make_pair(QStringLiteral("Klaida"),
                                               QStringLiteral("Reikšmė gali būti tik natūrinis "
                                                              "skaičius")))
        fail("questions", "the zoom window refused with another message");
    if (listSave && !step.answer.isEmpty() && !fileFails) knownLists_[step.answer] = before.list;

    // The list loses items only by the delete commands and by loading; plotting appends.
    std::vector<std::string> base = before.list;
    const bool deletes = (step.kind == Kind::Menu && step.a == kDeleteF) ||
                         (step.kind == Kind::FlistKey && kListKeys[step.a].key == Qt::Key_T);
    if (deletes && before.selected >= 0) base.erase(base.begin() + before.selected);
    if (listLoad) {
        const auto known = knownLists_.find(step.answer);
        if (known != knownLists_.end()) base = known->second;
    }
    const bool mayPlot = (step.kind == Kind::Menu && step.a == kDraw) ||
                         (step.kind == Kind::FncKey && step.a == 0) ||
                         step.kind == Kind::FlistPick || step.kind == Kind::FlistKey;
    // Every plot moves the pen on, also one stopped by a syntax error; nothing else in these
    // steps touches it.
    const bool plotted = mayPlot && after.pen != before.pen;
    if (!mayPlot && after.pen != before.pen && after.pen != 0)
        fail("pen", "the pen moved without a plot");
    // A plot stopped by a syntax error leaves the main window waiting on DialogBox (which may
    // have been shown already, beside a window whose answer gave the main window back).
    const bool stopped = !after.enabled[kMw];
    std::vector<std::string> expected = base;
    const std::string plottedText = Lowered(after.fnc);
    if (plotted && !stopped && std::find(base.begin(), base.end(), plottedText) == base.end())
        expected.push_back(plottedText);
    if (after.list != expected)
        fail("list", "the list is " + Joined(after.list) + ", expected " + Joined(expected));

    // Escape and "Nuvalyti" leave the empty axes of the current scale.
    if ((step.kind == Kind::FncKey && step.a == 1) ||
        (step.kind == Kind::Menu && step.a == kClear)) {
        const Axes& axes = AxesAt(plotaris::Scale);
        const plotaris::ScaleTexts& texts = axes.texts;
        if (after.picture != axes.picture) fail("picture", "the picture is not the empty axes");
        if (mw->Unit_->text().toStdString() != texts.unit ||
            mw->Xmax->currentMessage().toStdString() != texts.xmax ||
            mw->Ymax->currentMessage().toStdString() != texts.ymax)
            fail("picture", "the scale texts are not those of the current scale");
        if (after.pen != 0) fail("picture", "the colour cycle did not start again");
    }

    if (step.kind == Kind::ZoomEnter) {
        const int accepted = kZoomTexts[step.a].accepted;
        if (accepted != 0 && (after.visible[kZw] || after.scale != accepted))
            fail("zoom", "an accepted value did not become the scale");
        if (accepted == 0 && !after.visible[kZw])
            fail("zoom", "a refused value let the zoom window go");
    }

    if (step.kind == Kind::ValueAsk) {
        const char* message = !kValueTexts[step.a].number ? "X reikšmė turi būti skaičius"
                              : after.fnc.empty()         ? "Funkcijos laukelis tuščias!!!"
                                                          : nullptr;
        if (message && (!after.visible[kDb1] || db1->Label1->text() != QString::fromUtf8(message)))
            fail("value", std::string("db1 does not show \"") + message + "\"");
        if (!message && after.visible[kDb1]) fail("value", "db1 is shown for a valid request");
    }

    if (step.kind == Kind::GridPick && step.c == 0) foreground_ = step.b;
    if (cw->Cgrid->ForegroundIndex() != foreground_)
        fail("colour", "the grid's foreground cell is not the last primary pick");
    if (step.kind == Kind::Button && step.window == kCw && step.a == 0 &&
        after.background != CellColour(foreground_))
        fail("colour", "\"Patvirtinti\" did not give the main window the picked colour");

    // A disabled window takes no input at all.
    if (step.kind == Kind::Ignored) {
        std::string changed;
        if (after.visible != before.visible) changed += " shown windows;";
        if (after.enabled != before.enabled) changed += " enabled windows;";
        if (after.list != before.list || after.selected != before.selected) changed += " list;";
        if (after.pen != before.pen || after.picture != before.picture) changed += " picture;";
        if (after.fnc != before.fnc) changed += " fnc;";
        if (after.pointer != before.pointer) changed += " pointer read-out;";
        if (after.xv != before.xv || after.result != before.result) changed += " Fv;";
        if (after.scale != before.scale || after.xr != before.xr) changed += " zoom;";
        if (asked_.saveList + asked_.openList + asked_.savePicture > 0 ||
            !asked_.errorBoxes.empty() || !asked_.platformErrors.empty())
            changed += " questions;";
        if (!changed.empty()) fail("ignored", "input to a disabled window changed:" + changed);
    }
}

std::string Listing(const std::vector<Step>& steps) {
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + steps[i].Describe() + "\n";
    return text;
}

// The steps of a seed; the choice of each depends on the state the earlier ones left.
struct Sequence {
    std::vector<Step> steps;
    std::vector<Failure> failures;
    int runs = 0;
    std::map<std::string, int> coverage;
};

Sequence RunSeed(unsigned seed, int count) {
    Sequence sequence;
    std::mt19937 rng(seed);
    Program program;
    for (int i = 0; i < count && program.Failures().empty(); ++i) {
        const Step step = program.Choose(rng);
        sequence.steps.push_back(step);
        program.Perform(step);
    }
    sequence.failures = program.Failures();
    sequence.runs = program.Runs();
    sequence.coverage = program.Coverage();
    return sequence;
}

// Whether a replay of the steps runs into the same kind of failure.
bool Reproduces(const std::vector<Step>& steps, const std::string& id) {
    Program program;
    for (const Step& step : steps) {
        program.Perform(step);
        for (const Failure& f : program.Failures())
            if (f.id == id) return true;
    }
    return false;
}

// Leaves out steps as long as the replay still shows the same failure (delta debugging).
std::vector<Step> Shortened(std::vector<Step> steps, const std::string& id) {
    int budget = 600;
    std::size_t parts = 2;
    while (steps.size() >= 2 && budget > 0) {
        const std::size_t chunk = (steps.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t start = 0; start < steps.size() && budget > 0; start += chunk) {
            std::vector<Step> rest(steps.begin(), steps.begin() + start);
            rest.insert(rest.end(), steps.begin() + std::min(steps.size(), start + chunk),
                        steps.end());
            --budget;
            if (Reproduces(rest, id)) {
                steps = rest;
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (parts >= steps.size()) break;
            parts = std::min(parts * 2, steps.size());
        }
    }
    return steps;
}

int EnvironmentNumber(const char* name, int fallback) {
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

// Steps written out, for replays of a few steps.
template <typename Table>
int IndexOf(const Table& table, const std::string& text) {
    for (std::size_t i = 0; i < std::size(table); ++i) {
        if (text == table[i]) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no step text " << text;
    return 0;
}
Step MenuStep(int item) {
    Step step;
    step.a = item;
    return step;
}
Step TypeStep(const std::string& text) {
    Step step;
    step.kind = Kind::FncType;
    step.a = IndexOf(kFunctionTexts, text);
    return step;
}
Step ValueStep(const std::string& x) {
    std::vector<std::string> texts;
    for (const ValueText& v : kValueTexts) texts.emplace_back(v.text);
    Step step;
    step.kind = Kind::ValueAsk;
    step.window = kFv;
    step.a = IndexOf(texts, x);
    return step;
}
Step ZoomStep(const std::string& text) {
    std::vector<std::string> texts;
    for (const ZoomText& z : kZoomTexts) texts.emplace_back(z.text);
    Step step;
    step.kind = Kind::ZoomEnter;
    step.window = kZw;
    step.a = IndexOf(texts, text);
    return step;
}
Step ButtonStep(int window, int button) {
    Step step;
    step.kind = Kind::Button;
    step.window = window;
    step.a = button;
    return step;
}

class ProgramWindows : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Closing the main window ends a run, not the test.
        QApplication::setQuitOnLastWindowClosed(false);
        previousHandler = qInstallMessageHandler(QuietTestWarnings);
    }
    static void TearDownTestSuite() { qInstallMessageHandler(previousHandler); }
};

class RandomSequences : public ProgramWindows, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomSequences, KeepTheWaitingRulesAfterEveryStep) {
    const unsigned seed = static_cast<unsigned>(
        EnvironmentNumber("PLOTARIS_STATE_SEED", static_cast<int>(GetParam())));
    const int count = EnvironmentNumber("PLOTARIS_STATE_STEPS", 400);
    const Sequence sequence = RunSeed(seed, count);

    std::cout << "seed " << seed << ": " << sequence.steps.size() << " steps in " << sequence.runs
              << " runs\n ";
    for (const auto& [what, times] : sequence.coverage)
        std::cout << " " << what << ": " << times << ";";
    std::cout << "\n";

    if (!sequence.failures.empty()) {
        const Failure& first = sequence.failures.front();
        std::string report =
            "seed " + std::to_string(seed) + ", step " + std::to_string(first.step) + ":\n";
        for (const Failure& f : sequence.failures) report += "  [" + f.id + "] " + f.message + "\n";
        report += "steps:\n" + Listing(sequence.steps);
        const std::vector<Step> shortest = Shortened(sequence.steps, first.id);
        report += "shortened replay of [" + first.id + "]:\n" + Listing(shortest);
        ADD_FAILURE() << report;
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomSequences, testing::Values(11u, 23u, 37u, 41u, 59u));

// Two answering windows waiting on the main window at once: the value window's syntax error
// shows DialogBox while the zoom or colour window waits. DialogBox's button leaves the main window
// disabled, since the other window still waits on it; that window's own answer, the last one,
// gives it back, at a scale it can divide by.
struct ConflictCase {
    const char* name;
    int menu;       // shows the answering window that stays
    Step answer;    // that window's answer
    int answering;  // that window
};

void PrintTo(const ConflictCase& c, std::ostream* out) {
    *out << c.name;
}

class TableConflict : public ProgramWindows, public testing::WithParamInterface<ConflictCase> {};

TEST_P(TableConflict, AnAnswerLeavesTheMainWindowWaitingWhileAnotherWindowStillWaits) {
    const ConflictCase& c = GetParam();
    Program program;
    for (const Step& step : {TypeStep("2**x"), MenuStep(kFvMenu), MenuStep(c.menu), ValueStep("2"),
                             ButtonStep(kDialogBox, 0)})
        program.Perform(step);
    EXPECT_TRUE(Window(c.answering)->isVisible());
    EXPECT_FALSE(mw->isEnabled()) << "the other window still waits on its answer";

    // Its own answer gives the main window back, at a scale it can divide by.
    program.Perform(c.answer);
    EXPECT_FALSE(Window(c.answering)->isVisible());
    EXPECT_TRUE(mw->isEnabled());
    EXPECT_NE(plotaris::Scale, 0);
    for (const Failure& f : program.Failures()) ADD_FAILURE() << f.step << ": " << f.message;
}

INSTANTIATE_TEST_SUITE_P(WaitingWindows, TableConflict,
                         testing::Values(ConflictCase{"Zoom", kZoom, ZoomStep("300"), kZw},
                                         ConflictCase{"Colour", kBc, ButtonStep(kCw, 1), kCw}),
                         [](const testing::TestParamInfo<ConflictCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
