#pragma once

#include <QString>
#include <string>
#include <string_view>

// The code page of function texts (Windows-1257): the items' bytes are the truth, and a widget
// shows them decoded. And the rule for what the function box takes as typed or pasted.
namespace code_page {

QString Decode(std::string_view bytes);
std::string Encode(const QString& text);

// Function texts hold no line end, zero byte or other control character, and only characters
// the code page can hold, so nothing is ever replaced and every list saved loads again. The box
// holds no line break, so one in `input` came with what was just inserted (a paste or a drop,
// which ends at the cursor `pos`): the insertion is cut there, as a single-line box does, and
// `input` and `pos` are changed. False when any other character refuses the whole change.
bool TakeFunctionText(QString& input, int& pos);

}  // namespace code_page
