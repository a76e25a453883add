# Last seen an hour ago: the first building fills while the player was away, and the town welcomes them
# back with what it made.
.lastSeenAt = (.lastSeenAt - 3600)
