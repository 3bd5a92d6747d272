#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "main/main_mw.h"
#include "main/seams.h"
#include "main/state.h"
#include "tests/support/message_windows.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit5_zw.h"
#include "windows/unit7_fv.h"
#include "windows/unit8_db1.h"

// The program's windows, in its order of creation. The main window and the message windows live
// for the whole run; the zoom and value windows are made afresh for each test, after the main
// window has set Scale, as at start.
class ProgramWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!mw) {
            mw = new Tmw;
            MakeMessageAndHelpWindows();
            mw->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
        }
        for (QWidget* w : std::initializer_list<QWidget*>{exps_h, DialogBox, using_h, db1, db2})
            w->hide();
        mw->setEnabled(true);
        mw->fnc->clear();
        plotaris::Scale = 200;
        plotaris::RedrawOnActivate = false;
        mw->DrawAxes();

        delete zw;
        zw = new Tzw;
        delete Fv;
        Fv = new TFv;

        seams::ErrorBox = [this](const QString& caption, const QString& text) {
            errorBoxes.emplace_back(caption, text);
        };
        seams::PlatformError = [this](const QString& text) { platformErrors.push_back(text); };
    }

    void TearDown() override {
        seams::RestoreDefaults();
        zw->hide();
        Fv->hide();
    }

    std::vector<std::pair<QString, QString>> errorBoxes;
    std::vector<QString> platformErrors;
};

// A number as the program shows it: with the user's decimal separator.
inline QString Shown(const char* withPoint) {
    return QString::fromLatin1(withPoint).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Focus changes may wait for the window system.
inline bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 100 && !condition(); ++i) QTest::qWait(10);
    return condition();
}
