#pragma once

#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit8_db1.h"

// The message and help windows, for test suites that make a main window of their own per test.
inline void MakeMessageAndHelpWindows() {
    exps_h = new Texps_h;
    DialogBox = new TDialogBox;
    using_h = new Tusing_h;
    db1 = new Tdb1;
    db2 = new Tdb2;
}

inline void DeleteMessageAndHelpWindows() {
    delete db2;
    delete db1;
    delete using_h;
    delete DialogBox;
    delete exps_h;
}
