# A million dollars in the wallet: the helper carries its bundles.
._dollars = {coefficient: 1, magnitude: 2}
