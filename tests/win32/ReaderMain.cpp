// ringolo_window_reader: answers one line of JSON for each command read from stdin, so a test
// driver outside Wine reads Ringolo's windows as a screen reader's automation would.
//   controls             the window's description: every control's name, control ID, kind, ...
//   window               the main window and its children, by control ID
//   dialog               the open message box
//   settext ID HEX       WM_SETTEXT to a child (HEX: the text's UTF-8 bytes)
//   replacesel ID HEX    EM_REPLACESEL to a child
//   paste ID             WM_PASTE to a child
//   firstvisible ID      a box's first character in view
//   clip HEX             the clipboard's Unicode text
//   close                WM_CLOSE to the main window
#include "DescriptionJson.h"
#include "Json.h"
#include "WindowReader.h"

#include "controls/WindowDescription.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string bytesOfHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

} // namespace

int main()
{
    using namespace ringolo::win32test;
    _setmode(_fileno(stdout), _O_BINARY);
    const auto& description = ringolo::controls::mainWindow();
    const WindowReader reader(wideOf(description.caption), wideOf(description.messageTitle));
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, hex;
        int id = 0;
        words >> command;
        std::string out;
        if (command == "controls")
            out = descriptionJson(description);
        else if (command == "window")
            out = reader.window();
        else if (command == "dialog")
            out = reader.dialog();
        else if (command == "settext" && words >> id)
            out = reader.setText(id, wideOf(bytesOfHex((words >> hex, hex))));
        else if (command == "replacesel" && words >> id)
            out = reader.replaceSelection(id, wideOf(bytesOfHex((words >> hex, hex))));
        else if (command == "paste" && words >> id)
            out = reader.paste(id);
        else if (command == "firstvisible" && words >> id)
            out = reader.firstVisible(id);
        else if (command == "clip")
            out = reader.setClipboard(wideOf(bytesOfHex((words >> hex, hex))));
        else if (command == "close")
            out = reader.close();
        else if (command == "quit")
            break;
        else
            out = "{\"error\":" + jsonString(wideOf(line)) + "}";
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
