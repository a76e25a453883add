#pragma once

#include <string>
#include <vector>

namespace Infrastructure::Autoplay {

// Where the bot looks and what it presses: the scene paths of the town (assets/scenes/README.md) and
// the names of the screens' elements. A feature that lands in the town needs its places here and a rule
// in AutoplayBot, nothing else.
struct BuildingPlace {
  std::string area;          // where tokens stack and where it is paid for
  std::string priceLabel;    // "paid / price" while it is for sale
  std::string tokenStack;    // the tokens waiting on the area, one child each
  std::string machine;       // the slot machine, shown once it is bought
  std::string machineArea;   // where to stand to open the machine's popup
};

struct DistrictPlace {
  std::string root;  // hidden while the district is not bought
  std::vector<BuildingPlace> buildings;
  std::string nextRegionArea;
  std::string nextRegionLabel;
  std::string upgradesArea;
};

struct BotLayout {
  std::vector<DistrictPlace> districts;
  std::string booster = "X2TokensBooster";
  std::string boosterUseButton = "UI/MainScreen/BoosterUsingPanel/UseButton";
  // The counters' texts, the tokens "7 / 20" and the dollars an amount: in the main screen's top panel,
  // or lifted above an open popup so that they still show.
  std::vector<std::string> tokenCounterTexts = {
      "UI/MainScreen/TopPanel/CurrencyWallets/TokenWallet/TokenWalletText",
      "UI/CurrencyWalletsUpperLayerRoot/CurrencyWallets/TokenWallet/TokenWalletText"};
  std::vector<std::string> dollarCounterTexts = {
      "UI/MainScreen/TopPanel/CurrencyWallets/DollarWallet/DollarWalletText",
      "UI/CurrencyWalletsUpperLayerRoot/CurrencyWallets/DollarWallet/DollarWalletText"};
  // The tokens on the character's back, counted where the screen has no token counter.
  std::string backpack = "Character/TokensBackpack";
  std::string slotPopup = "UI/Popups/SlotMachinePopup";
  std::string spinButton = "UI/Popups/SlotMachinePopup/Window/SpinButton";
  std::string slotCloseButton = "UI/Popups/SlotMachinePopup/Window/CloseButton";
  std::string spinPriceText = "UI/Popups/SlotMachinePopup/Window/PricePanel/SpinPriceText";
  // Tried in order to raise the stake: by ten first, then by one.
  std::vector<std::string> raiseStakeButtons = {"UI/Popups/SlotMachinePopup/Window/PricePanel/Plus10Button",
                                                "UI/Popups/SlotMachinePopup/Window/PricePanel/Plus1Button"};
  // Tried in order to lower a stake the tokens carried no longer pay: by ten first, then by one.
  std::vector<std::string> lowerStakeButtons = {"UI/Popups/SlotMachinePopup/Window/PricePanel/Minus10Button",
                                                "UI/Popups/SlotMachinePopup/Window/PricePanel/Minus1Button"};
  std::string upgradesPopup = "UI/Popups/UpgradesPopup";
  std::string upgradesCloseButton = "UI/Popups/UpgradesPopup/Window/CloseButton";
  // The buy buttons of the four upgrade rows.
  std::vector<std::string> upgradeButtons = {"UI/Popups/UpgradesPopup/Window/MoveSpeedPanel/UpgradeButton",
                                             "UI/Popups/UpgradesPopup/Window/CollectSpeedPanel/UpgradeButton",
                                             "UI/Popups/UpgradesPopup/Window/CapacityPanel/UpgradeButton",
                                             "UI/Popups/UpgradesPopup/Window/DistrictIncomePanel/UpgradeButton"};
  // Where the tutorial's arrows are out: the one in the town over the place to go, the one on the
  // screen over the button to press.
  std::string tutorialWorldArrows = "Pools/TutorialArrows";
  std::string tutorialScreenArrows = "UI/TutorialView";
  std::string settingsPopup = "UI/Popups/SettingsPopup";
  std::string settingsCloseButton = "UI/Popups/SettingsPopup/Window/CloseButton";

  // The shipped towns: three districts of buildings "DistrictN/BuildingI" (I from 0).
  static BotLayout Town(int districtCount = 3, int buildingsPerDistrict = 5);
};

}  // namespace Infrastructure::Autoplay
