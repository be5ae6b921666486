launch
type "Anna \" \\ #x"
expect-dialog IDD_PLAYER
expect-dialog message-box
mouse right 791 0
press 1001
menu 40012
char 233
key 13 1
close
