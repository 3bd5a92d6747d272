#include "main/startup.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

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

namespace {

// The menu bar's overflow button asks the style for a standard icon at its creation, and loading
// that picture file makes Qt load every image format plugin at start-up. The button shows only in
// a menu bar too narrow for its items, which ours never is; a drawn chevron costs nothing.
class DrawnExtensionIconStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton &&
            icon != SP_ToolBarVerticalExtensionButton) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        QPixmap chevron(16, 16);
        chevron.fill(Qt::transparent);
        QPainter painter(&chevron);
        painter.setPen(QPen(QColor(0, 0, 0), 1));
        if (icon == SP_ToolBarVerticalExtensionButton) {
            painter.rotate(90);
            painter.translate(0, -16);
        }
        for (const int x : {4, 8}) {
            painter.drawLine(x, 4, x + 3, 8);
            painter.drawLine(x + 3, 8, x, 12);
        }
        return QIcon(chevron);
    }
};

}  // namespace

void CreateWindows() {
    // Once per application; asking for the current style first would make the default one.
    static const QCoreApplication* styled = nullptr;
    if (styled != QCoreApplication::instance()) {
        QApplication::setStyle(new DrawnExtensionIconStyle);
        styled = QCoreApplication::instance();
    }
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
