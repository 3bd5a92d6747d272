#pragma once

#include "main/main_mw.h"
#include "main/state.h"
#include "tests/support/message_windows.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit8_db1.h"

// The windows of this area as the program has them: one global instance each, the main window
// first. They live for the whole test run, so each test starts by putting them back at rest.
inline void MakeProgramWindows() {
    if (!mw) {
        mw = new Tmw;
        MakeMessageAndHelpWindows();
    }
    for (QWidget* w :
         {static_cast<QWidget*>(exps_h), static_cast<QWidget*>(DialogBox),
          static_cast<QWidget*>(using_h), static_cast<QWidget*>(db1), static_cast<QWidget*>(db2)})
        w->hide();
    mw->setEnabled(true);
    plotaris::RedrawOnActivate = false;
}
