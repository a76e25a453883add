#pragma once

#include <string_view>

namespace SaveSystem::SaveStreamNames {

// The names the save file uses for libraries and classes. They are written into every save and looked
// up when one is read back: changing any of them makes existing saves unreadable.

inline constexpr std::string_view GameLibrary = "TokenTown.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view BigNumberLibrary =
    "TokenTown.BigNumbers, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view GameStateModel = "Data.Models.GameStateModel";
inline constexpr std::string_view CharacterModel = "Data.Models.CharacterModel";
inline constexpr std::string_view DistrictModel = "Data.Models.DistrictModel";
inline constexpr std::string_view BuildingModel = "Data.Models.BuildingModel";
inline constexpr std::string_view TutorialModel = "Data.Models.TutorialModel";
inline constexpr std::string_view SlotMachineModel = "Data.Models.SlotMachineModel";
inline constexpr std::string_view TownType = "Data.Types.TownType";
inline constexpr std::string_view DistrictType = "Data.Types.DistrictType";
inline constexpr std::string_view TutorialStep = "Game.Tutorial.TutorialStep";
inline constexpr std::string_view BigNumber = "TokenTown.BigNumbers.BigNumber";

inline constexpr std::string_view DistrictModelArray = "Data.Models.DistrictModel[]";
inline constexpr std::string_view BuildingModelArray = "Data.Models.BuildingModel[]";
inline constexpr std::string_view DistrictModelList =
    "System.Collections.Generic.List`1[[Data.Models.DistrictModel, TokenTown.Game, Version=1.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";
inline constexpr std::string_view BuildingModelList =
    "System.Collections.Generic.List`1[[Data.Models.BuildingModel, TokenTown.Game, Version=1.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";
// Any generic list is accepted on reading, whatever its type argument is called.
inline constexpr std::string_view GenericListPrefix = "System.Collections.Generic.List`1";
inline constexpr std::string_view NullableSingle =
    "System.Nullable`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

inline constexpr std::string_view EnumValueMember = "value__";

}  // namespace SaveSystem::SaveStreamNames
