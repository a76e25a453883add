# The first district's first building bought, its machine shown: a town three minutes into a game.
.districtModels[0].buildingModels[0].isPurchased = true
