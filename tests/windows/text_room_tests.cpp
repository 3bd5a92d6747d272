// Every text has its room: each window rendered with the longest texts it can show, the ink of
// each control's text found on the picture, and no text reaching into another control's box.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/number_format.h"
#include "main/canvas.h"
#include "main/plot_area.h"
#include "tests/support/program_fixture.h"
#include "windows/rules/decimal_separator.h"
#include "windows/window_style.h"

namespace {

// A control that shows a text, with the box its text has to stay in (window coordinates).
struct TextControl {
    QWidget* widget;
    QRect room;
};

QRect InWindow(const QWidget* widget, const QRect& rect) {
    if (rect.isNull()) return rect;
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

std::optional<TextControl> AsTextControl(QWidget* widget) {
    if (!widget->isVisibleTo(widget->window())) return std::nullopt;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty()) return std::nullopt;
        return TextControl{widget, InWindow(widget, label->contentsRect())};
    }
    if (auto* bar = qobject_cast<TStatusBar*>(widget))
        return TextControl{widget, InWindow(widget, bar->TextRect())};
    if (qobject_cast<QAbstractButton*>(widget))
        // Inside the bevel.
        return TextControl{widget, InWindow(widget, widget->rect().adjusted(2, 2, -2, -2))};
    if (qobject_cast<QLineEdit*>(widget))
        return TextControl{widget, InWindow(widget, widget->rect().adjusted(1, 1, -1, -1))};
    if (auto* list = qobject_cast<QListWidget*>(widget))
        return TextControl{widget, InWindow(list->viewport(), list->viewport()->rect())};
    return std::nullopt;
}

// Blanks a control's text, or puts it back.
class Blanked {
  public:
    explicit Blanked(QWidget* widget) : widget_(widget) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text_ = label->text();
            label->setText(QString());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text_ = button->text();
            button->setText(QString());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            text_ = edit->text();
            edit->setText(QString());
        } else if (auto* bar = qobject_cast<QStatusBar*>(widget)) {
            text_ = bar->currentMessage();
            bar->showMessage(QString());
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                items_.push_back(list->item(i)->text());
                list->item(i)->setText(QString());
            }
        }
    }
    ~Blanked() {
        if (auto* label = qobject_cast<QLabel*>(widget_)) label->setText(text_);
        if (auto* button = qobject_cast<QAbstractButton*>(widget_)) button->setText(text_);
        if (auto* edit = qobject_cast<QLineEdit*>(widget_)) edit->setText(text_);
        if (auto* bar = qobject_cast<QStatusBar*>(widget_)) bar->showMessage(text_);
        if (auto* list = qobject_cast<QListWidget*>(widget_)) {
            for (int i = 0; i < list->count(); ++i) list->item(i)->setText(items_[i]);
        }
    }

  private:
    QWidget* widget_;
    QString text_;
    std::vector<QString> items_;
};

QImage Render(QWidget* widget) {
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels that differ between two pictures of the same window.
QRect Difference(const QImage& a, const QImage& b) {
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The gap between two inks: along the axis they do not share; -1 when they touch or overlap.
int Gap(const QRect& a, const QRect& b) {
    const int horizontal = std::max(b.left() - a.right(), a.left() - b.right()) - 1;
    const int vertical = std::max(b.top() - a.bottom(), a.top() - b.bottom()) - 1;
    return std::max(horizontal, vertical);
}

std::string Name(const QWidget* widget) {
    return widget->objectName().isEmpty() ? std::string(widget->metaObject()->className())
                                          : widget->objectName().toStdString();
}

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// Checks one window as it stands; returns the narrowest gap between two texts' inks.
int CheckWindow(QWidget* window) {
    std::vector<TextControl> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (std::optional<TextControl> c = AsTextControl(child)) controls.push_back(*c);
    }
    // A text cursor is no text's ink; a box too short for its text shows its start.
    if (QWidget* focused = window->focusWidget()) focused->clearFocus();
    std::vector<QRect> inks;
    for (const TextControl& c : controls) {
        // A control paints only inside itself: its picture with and without its text is where
        // its text's ink can be. The first picture settles what a box scrolls into view.
        Render(c.widget);
        const QImage shown = Render(c.widget);
        QImage blank;
        {
            const Blanked blanked(c.widget);
            blank = Render(c.widget);
        }
        inks.push_back(InWindow(c.widget, Difference(shown, blank)));
        if (qEnvironmentVariableIsSet("TEXT_ROOM_DUMP")) {
            shown.save(QStringLiteral("/tmp/i16probe/%1_shown.png").arg(c.widget->objectName()));
            blank.save(QStringLiteral("/tmp/i16probe/%1_blank.png").arg(c.widget->objectName()));
        }
    }
    int narrowest = window->width();
    std::string between;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::string name = Name(controls[i].widget);
        if (inks[i].isNull()) continue;
        EXPECT_TRUE(controls[i].room.contains(inks[i]))
            << name << "'s text " << Describe(inks[i]) << " leaves its box "
            << Describe(controls[i].room);
        for (std::size_t j = 0; j < controls.size(); ++j) {
            if (i == j) continue;
            const std::string other = Name(controls[j].widget);
            EXPECT_FALSE(inks[i].intersects(controls[j].room))
                << name << "'s text " << Describe(inks[i]) << " reaches into " << other << "'s box "
                << Describe(controls[j].room);
            if (j < i) continue;
            EXPECT_FALSE(controls[i].room.intersects(controls[j].room))
                << name << " " << Describe(controls[i].room) << " and " << other << " "
                << Describe(controls[j].room) << " overlap";
            if (inks[j].isNull()) continue;
            const int gap = Gap(inks[i], inks[j]);
            EXPECT_GE(gap, 1) << name << "'s and " << other << "'s texts touch";
            if (gap < narrowest) {
                narrowest = gap;
                between = name + " / " + other;
            }
        }
    }
    std::cout << "[ gap      ] " << Name(window) << ": narrowest gap " << narrowest << " px ("
              << between << ")\n";
    return narrowest;
}

// A label's text in one line, not cut off at its right edge.
void ExpectWhole(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.boundingRect(label->text()).right() + 1, label->contentsRect().width())
        << Name(label) << " cuts off «" << label->text().toStdString() << "»";
}

QString Number(long double value, char separator) {
    return QString::fromStdString(engine::FormatGeneral(value, separator));
}

class TextRoomTest : public ProgramTest {
  protected:
    void SetUp() override {
        // A blinking cursor would count as a text's ink.
        QApplication::setCursorFlashTime(0);
        ProgramTest::SetUp();
    }
};

TEST_F(TextRoomTest, TheValueWindowWithItsLongestValues) {
    window_style::Present(Fv);
    const QLocale before;
    for (const char separator : {'.', ','}) {
        QLocale::setDefault(QLocale(separator == '.' ? QLocale::C : QLocale::Lithuanian));
        for (const long double value :
             {-3.0L, -4.0L, -1.23456789012346e-4932L, -1.23456789012346e4931L, -0.000123456789L}) {
            const QString shown = Number(value, separator);
            SCOPED_TRACE(shown.toStdString());
            // X is read with a point; the value is shown as the user's locale writes it.
            Fv->Xv->setText(Number(value, '.'));
            mw->fnc->setText(QStringLiteral("x"));
            Fv->ComputeValue();
            CheckWindow(Fv);
            ExpectWhole(Fv->Result);
            ExpectWhole(Fv->Label1);
            ExpectWhole(Fv->Label2);
        }
    }
    QLocale::setDefault(before);
}

TEST_F(TextRoomTest, TheMainWindowWithItsLongestReadOutsAndScaleTexts) {
    // The scales of the widest scale texts and the widest pointer read-out (over a spread of
    // scales), under both decimal separators; each shown as the program shows it.
    plotaris::Canvas tiny(1, 1);
    const QFontMetrics small(mw->Unit_->font());
    struct Widest {
        int scale = 1, position = 0, width = 0;
        void Take(int s, int p, const std::string& text, const QFontMetrics& metrics) {
            const int w = metrics.horizontalAdvance(QString::fromStdString(text));
            if (w > width) *this = {s, p, w};
        }
    } unit, xmax, ymax, pointer;
    const QLocale before;
    for (const QLocale::Language language : {QLocale::C, QLocale::Lithuanian}) {
        QLocale::setDefault(QLocale(language));
        const char separator = plotaris::DecimalSeparator();
        for (int scale = 1; scale <= 65535; ++scale) {
            plotaris::Scale = static_cast<std::uint16_t>(scale);
            const plotaris::ScaleTexts texts = plotaris::DrawAxes(tiny, separator);
            unit.Take(scale, 0, texts.unit, small);
            xmax.Take(scale, 0, texts.xmax, small);
            ymax.Take(scale, 0, texts.ymax, small);
            if (scale % 997 != 1 && scale != 3 && scale != 7 && scale != 65535) continue;
            for (int p = 0; p < plotaris::W; ++p)
                pointer.Take(scale, p, engine::FormatGeneral(plotaris::PointerToX(p), separator),
                             small);
        }
        const QString longText = QString(QStringLiteral("-1*x^2+")).repeated(40).left(255);
        mw->fnc->setText(longText);
        if (mw->FunctionCount() == 0) {
            mw->AppendFunction(longText.toStdString());
            mw->AppendFunction("-1*x^2");
        }
        mw->Outcome->showMessage(QStringLiteral("F(x)=") + longText);
        for (const Widest* widest : {&unit, &xmax, &ymax, &pointer}) {
            SCOPED_TRACE("Scale " + std::to_string(widest->scale));
            plotaris::Scale = static_cast<std::uint16_t>(widest->scale);
            mw->DrawAxes();
            // The pointer as the picture reports it; y's read-out mirrors x's.
            emit mw->graph->PointerMoved(pointer.position, 360 - pointer.position);
            for (QLabel* label : {mw->Label1, mw->Label2, mw->Label3, mw->Label4, mw->Label5,
                                  mw->Unit_, mw->Xpos, mw->Ypos})
                ExpectWhole(label);
            CheckWindow(mw);
        }
    }
    QLocale::setDefault(before);
    plotaris::Scale = 200;
}

TEST_F(TextRoomTest, TheMessageZoomColourExitAndHelpWindows) {
    zw->show();
    zw->xr->setText(QStringLiteral("-2147483648"));
    CheckWindow(zw);
    zw->close();

    for (const char* message : {"X reikšmė turi būti skaičius", "Funkcijos laukelis tuščias!!!"}) {
        SCOPED_TRACE(message);
        db1->SetMessage(QString::fromUtf8(message));
        window_style::Present(db1);
        CheckWindow(db1);
        ExpectWhole(db1->Label1);
        EXPECT_LE(db1->Label1->geometry().right(), db1->width() - 1) << "the message leaves db1";
    }
    for (QWidget* window : std::vector<QWidget*>{DialogBox, db2, cw, Exit_W, exps_h, using_h}) {
        SCOPED_TRACE(Name(window));
        window_style::Present(window);
        CheckWindow(window);
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && !label->wordWrap()) ExpectWhole(label);
        }
    }
}

}  // namespace
