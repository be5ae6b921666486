new-player 4294967295
puzzle 21
click left 0 395
click right 395 7
tick
dump
pixel 0 9999
screenshot board-1.png
wait 86400000
  click	left  10 20   # cell 0
dump#no space needed
