# The first district's three buildings bought and a million dollars in the wallet: the street the
# screen-shape pictures show, with its areas, machines and labels.
._dollars = {coefficient: 1, magnitude: 2}
| .districtModels[0].buildingModels |= map(.isPurchased = true)
