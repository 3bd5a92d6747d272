// The decimal separator of numbers shown to the user.
#include "windows/rules/decimal_separator.h"

#include <QLocale>
#include <QString>

namespace plotaris {

char DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return static_cast<char>(point[0].unicode());
    return '.';
}

}  // namespace plotaris
