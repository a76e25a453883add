# The first district's first two buildings bought and full of tokens, the Cafe for sale, and a hundred
# thousand dollars: the helper carries 50 bundles.
.districtModels[0].buildingModels |= [
  {isPurchased: true, dollars: {coefficient: 0, magnitude: 0}, tokens: 4},
  {isPurchased: true, dollars: {coefficient: 1, magnitude: 1}, tokens: 6},
  {isPurchased: false, dollars: {coefficient: 0, magnitude: 0}, tokens: 0}]
| ._dollars = {coefficient: 100, magnitude: 1}
