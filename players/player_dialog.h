// The player selection dialog, IDD_PLAYER: who is playing. Non-zero when a player was chosen (the
// name is then in playerName and in the last-player file), 0 when cancelled.
//
// It lists the profiles in the working directory (and deletes .ply files of any size other than
// a profile's), greets with the welcome text and takes a new name in the same box. A name that
// cannot be a file name of its own in the working directory is never entered: the button stays
// disabled and says why.
#pragma once

#include "platform/window.h"

constexpr int PLAYER_NAME_BOX = 1000;
constexpr int PLAYER_ENTER_BUTTON = 1001;
constexpr int PLAYER_WELCOME_LIST = 1002;
constexpr int CHOSEN_NAME_SIZE = 100;
constexpr int PLAYER_LIST_ROOM = 100;

// On the button when a character the name cannot hold was typed (it was left out).
constexpr char PLAYER_CHARACTER_REFUSED_TEXT[] = "Names can't use that character";
constexpr char PLAYER_NEW_TEXT[] = "Welcome New Player - Enter Name above to play game";
constexpr char PLAYER_BACK_FORMAT[] = "Welcome Back %s - Click Here To Enter Quorb-Rat-ory";
constexpr char PLAYER_TYPED_FORMAT[] = "%s - Click Here to enter lab when name is complete";
constexpr char PLAYER_EMPTY_TEXT[] = "Enter Name Above to Play Game";

// What the button enters with, and the names at each place of the name box's list.
extern char chosenName[CHOSEN_NAME_SIZE];
extern char playerList[PLAYER_LIST_ROOM][CHOSEN_NAME_SIZE];

int runPlayerDialog();

// Reads a control's text: at most capacity - 1 characters, terminated, leading and trailing
// blanks removed. Returns the length left. A profile saved before under a name that ends in
// blanks is still listed and chosen from the list by its whole name.
int readDialogText(WindowId dialog, int id, char* buffer, int capacity);
