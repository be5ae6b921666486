// Loading a "MYFILE" text resource into a list box, a line an entry.
#include "dialogs/text_resource.h"

#include <string_view>

#include "platform/dialog.h"
#include "platform/resources.h"

int loadTextResource(WindowId dialog, int listBoxId, const char* name) {
    ResourceData text = findResource("MYFILE", name ? name : "");
    // Nothing to show leaves the list box as it was.
    if (!text.data || text.size == 0) return 0;
    listReset(dialog, listBoxId);
    char line[TEXT_LINE_LIMIT + 1];
    int length = 0;
    for (std::size_t i = 0; i < text.size; ++i) {
        char c = static_cast<char>(text.data[i]);
        if (c == '\r') {
            listAdd(dialog, listBoxId, std::string_view(line, static_cast<std::size_t>(length)));
            length = 0;
        } else if (c != '\n' && length < TEXT_LINE_LIMIT) {
            line[length++] = c;
        }
    }
    return 1;
}
