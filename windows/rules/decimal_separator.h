#pragma once

// The decimal separator of numbers shown to the user.
namespace plotaris {

// The user's decimal separator, for numbers shown in the general number format: the locale's
// when it is one ASCII character, else the point.
char DecimalSeparator();

}  // namespace plotaris
