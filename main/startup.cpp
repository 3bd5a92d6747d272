#include "main/startup.h"

#include <QApplication>

#include "lists/ui/exit_exit_w.h"
#include "main/main_mw.h"
#include "main/settings.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit5_zw.h"
#include "windows/unit6_cw.h"
#include "windows/unit7_fv.h"
#include "windows/unit8_db1.h"

void CreateWindows() {
    mw = new Tmw;
    mw->winId();
    KeepFramePosition(mw);
    exps_h = new Texps_h;
    DialogBox = new TDialogBox;
    using_h = new Tusing_h;
    zw = new Tzw;
    cw = new Tcw;
    Fv = new TFv;
    Exit_W = new TExit_W;
    db1 = new Tdb1;
    db2 = new Tdb2;
    QApplication::setWindowIcon(mw->windowIcon());
}
