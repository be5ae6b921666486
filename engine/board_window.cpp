// The board's window procedure and the hook the program around the board answers through.
#include "engine/board_window.h"

#include "engine/board_cursor.h"
#include "engine/board_paint.h"
#include "engine/click.h"
#include "engine/game_ids.h"
#include "engine/solving.h"
#include "engine/state.h"

BoardMessageHook boardMessageHook = nullptr;

bool releaseOverBoard(WindowId window, Point client) {
    const Surface& s = windowSurface(window);
    return client.x >= 0 && client.y >= 0 && client.x < s.width && client.y < s.height;
}

int boardWindowProc(WindowId window, const Message& message) {
    int result = 0;
    if (boardMessageHook && boardMessageHook(window, message, result)) return result;
    switch (message.kind) {
    case MessageKind::Paint:
        paintBoardWindow(window);
        return 0;
    case MessageKind::Erase:
        return 1;
    case MessageKind::Timer:
        if (message.id == FINAL_EXAM_TIMER) finalExamTick();
        return 0;
    case MessageKind::KeyDown:
        if (boardCursorKey(window, message.code, message.modifiers)) return 0;
        return defaultWindowProc(window, message);
    case MessageKind::MouseMove:
        boardCursorPointerMoved(window, message.point);
        return 0;
    case MessageKind::MouseUp:
        // A release away from the board (outside the window, over the menu bar or the frame) is
        // how a player takes a click back, as off a push button: it is no click.
        if (!releaseOverBoard(window, message.point)) return 0;
        if (message.code == 1 || message.code == 2) {
            clickState.leftButton = message.code == 1 ? 1 : 0;
            handleClick(message.point.x, message.point.y);
        }
        return 0;
    default:
        return defaultWindowProc(window, message);
    }
}
