# A new game as it starts.
.
