# Every building of the first district bought and full of tokens.
.districtModels[0].buildingModels |= [
  {isPurchased: true, dollars: {coefficient: 0, magnitude: 0}, tokens: 4},
  {isPurchased: true, dollars: {coefficient: 1, magnitude: 1}, tokens: 6},
  {isPurchased: true, dollars: {coefficient: 5, magnitude: 1}, tokens: 8}]
