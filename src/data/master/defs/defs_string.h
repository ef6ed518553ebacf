/*
 * Keeps in one place the fixed texts that screens, state graphs, asset lookups and the nickname
 * check compare or look up, and declares the builders that turn amounts, levels and purchases into
 * phrases. The constants carry no logic: what counts is the exact text on the right, which has to
 * agree with graphs, assets, text tables or server replies outside C++. Being inline constexpr,
 * they need no construction at start-up and can be included from many sources. They are plain char
 * arrays, so comparing two of them with == compares addresses; make one side a std::string or
 * std::string_view first.
 */
#pragma once

#include "core/prelude.h"
#include "data/master/defs/defs_shop.h"

/// Names and text keys that many screens share, and the phrases built from them.
namespace DefsString {

std::string ToLevelString(uint32_t level);
std::string ToLevelAndNameString(uint32_t level, const std::string& name);
/// An amount with its currency; the bare number for currencies that have no label.
std::string ToCurrencyString(DefsShop::CURRENCY_TYPE currencyType, float value);
/// An amount in the colour of its currency.
std::string ToCurrencyStringColor(DefsShop::CURRENCY_TYPE currencyType, uint32_t value);
/// The question of a purchase dialog. During a tutorial everything is free.
std::string BuyString(const std::string& productName, DefsShop::CURRENCY_TYPE currencyType, uint32_t value);

// Events and variables of state graphs.
inline constexpr char FSM_Event_Entered[] = "Entered";
// The two trigger names are in lower case while the events around them begin with a capital. An
// ordinary string comparison tells these apart, so the case must stay as it is.
inline constexpr char TriggerEventActivator[] = "activator";
inline constexpr char TriggerEventInt1[] = "int1";
inline constexpr char FSM_Event_Open[] = "Open";
inline constexpr char FSM_Event_Close[] = "Close";
inline constexpr char FSM_Event_Toggle[] = "Toggle";
inline constexpr char FSM_Event_Start[] = "Start";
inline constexpr char FSM_Event_Ready[] = "Ready";
// Contains the whole text of FSM_Event_Ready, so the two have to be compared in full; a search for
// "Ready" within the name would accept both.
inline constexpr char FSM_Event_FriendlyReady[] = "FriendlyReady";
inline constexpr char FSM_Event_Cancel[] = "Cancel";
inline constexpr char FSM_Event_Matched[] = "Matched";
inline constexpr char FSM_Var_StartPosition[] = "StartPosition";
inline constexpr char FSM_Var_EndPosition[] = "EndPosition";
inline constexpr char FSM_Boom[] = "Boom";
// Begins with the text of FSM_Boom, so a prefix test for "Boom" would also match this one.
inline constexpr char FSM_Boom2[] = "Boom2";

// Parts of asset names.
inline constexpr char PathGray[] = "_Gray";
// A pattern, unlike PathGray, which is simply appended. Here the base name goes in at {0}: "Icon"
// becomes "Icon_Disable", whereas "Icon" with PathGray added becomes "Icon_Gray".
inline constexpr char Disable[] = "{0}_Disable";
inline constexpr char Buy[] = "Buy";
inline constexpr char LevelUp[] = "LevelUp";

// Text keys.
inline constexpr char OK[] = "LABEL_OK";
// The prefixes of the keys vary between LABEL_, Label_, CODE_ and Code_, and some keys have none.
// A key therefore can't be worked out from the name of its constant.
inline constexpr char INFO[] = "Label_Info";
inline constexpr char WITHDWAWAL[] = "LABEL_WITHDRAWAL";
inline constexpr char CANCLE[] = "LABEL_CANCEL";
inline constexpr char CANCLE_WITHDWAWAL[] = "LABEL_CANCELWITHDRAWAL";
inline constexpr char CANCEL_SLEEP[] = "LABEL_CANCELSLEEP";
inline constexpr char LEAVE_BATTLE_ENEMY[] = "LEAVE_BATTLE_ENEMY";
inline constexpr char LEAVE_BATTLE_ME[] = "LEAVE_BATTLE_ME";
inline constexpr char DELAY_LEAVE_BATTLE_ENEMY[] = "DELAY_LEAVE_BATTLE_ENEMY";
inline constexpr char DELAY_LEAVE_BATTLE_ME[] = "DELAY_LEAVE_BATTLE_ME";
inline constexpr char Mail_Reward_DM[] = "Label_Mail_Reward_DM";
inline constexpr char Mail_Reward_GOLD[] = "Label_Mail_Reward_GOLD";
inline constexpr char Mail_Reward_GEM[] = "Label_Mail_Reward_GEM";
inline constexpr char Mail_Reward_TALENT[] = "Label_Mail_Reward_TALENT";
inline constexpr char Mail_Reward_EXP[] = "Label_Mail_Reward_EXP";
inline constexpr char Mail_Reward_BINGO[] = "Label_Mail_Reward_BINGO";
// This constant and the next carry the Label_ prefix in their own names, while the mail rewards
// above have it in the key alone.
inline constexpr char Label_Mail_Reward_COMPANY[] = "Label_Mail_Reward_COMPANY";
inline constexpr char Label_Mail_Reward_WILD[] = "Label_Mail_Reward_WILD";
// A text key, not to be confused with LevelUp above, which is part of an asset name.
inline constexpr char LevelUpAll[] = "Label_Level_UP";
inline constexpr char GunLevelUp[] = "Label_Gun_LevelUp";
inline constexpr char Label_Talent_Page[] = "Label_Talent_Page_Info";
inline constexpr char LabelSortLevel[] = "Label_Sort_Level";
inline constexpr char LabelSortColor[] = "Label_Sort_Color";
inline constexpr char InfoQuickExchangeDM[] = "Info_Msg_Quick_Exchange_DM";
inline constexpr char InfoQuickExchangeGOLD[] = "Info_Msg_Quick_Exchange_GOLD";
inline constexpr char VALUE_PER_MAXVALUE[] = "CODE_VALUE_PER_MAXVALUE";
// Differs from the key before it by the ending alone, and each is a text of its own; swapping them
// changes what is shown but still compiles.
inline constexpr char VALUE_PER_MAXVALUE_SPACE[] = "CODE_VALUE_PER_MAXVALUE_SPACE";
inline constexpr char VALUE_VALUE[] = "CODE_VALUE_VALUE";
inline constexpr char Buy_Product[] = "CODE_Buy_Product";
// The key speaks of a free product, which fits BuyString: during a tutorial the question quotes no
// price.
inline constexpr char Tutorial_Buy_Product[] = "CODE_Free_Product";
inline constexpr char Add_Value[] = "Code_Add_Value";
inline constexpr char Multiply_Value[] = "Code_Multiply_Value";
inline constexpr char BASE_COLOR[] = "CODE_Base_Color";
inline constexpr char VALUE_COUNT[] = "CODE_COUNT";
inline constexpr char Rank_Value[] = "Label_Rank_Vaue";
inline constexpr char Fame_Value[] = "Label_Fame_Value";
inline constexpr char MyRank_Value[] = "Label_MyRank_Value";
inline constexpr char SEASON[] = "Code_Season";
inline constexpr char SEASON_START[] = "Label_SeasonStart";
inline constexpr char SEASON_START_DESC[] = "Label_SeasonStartDesc";
inline constexpr char SEASON_END[] = "Label_SeasonEnd";
inline constexpr char GetLeagueGrade[] = "Label_GetLeagueGrade";
inline constexpr char MaxLevel[] = "Label_Max_Level";
inline constexpr char ExchangeWildCard[] = "Label_ExchangeWildCard";
inline constexpr char PurchaseWildCard[] = "Label_PurchaseWildCard";
inline constexpr char Sponsor_Tournament[] = "Label_Sponsor_Tournament";
inline constexpr char DateTime[] = "Label_DateTime";
inline constexpr char DateTimeMMDD[] = "Label_DateTime_MM_DD";
inline constexpr char TalentUse[] = "Label_Talent_Use_Set";
inline constexpr char PurchaseNotification[] = "Code_Purchase_Notification";
inline constexpr char FinishNowTitle[] = "Label_FinishNow_Title";
inline constexpr char FinishNow[] = "Label_FinishNow";
inline constexpr char GetNowTitle[] = "Label_GetNow_Title";
inline constexpr char GetNow[] = "Label_GetNow";
// From here to the end of the group, name and key are the same text. Renaming a constant leaves
// its key alone, but editing the quoted text makes the lookup ask for another entry.
inline constexpr char Info_Desc_Q_Cancle_Withdrawal[] = "Info_Desc_Q_Cancle_Withdrawal";
inline constexpr char Info_Desc_Cancle_Withdrawal[] = "Info_Desc_Cancle_Withdrawal";
inline constexpr char Info_Desc_Q_Cancle_Sleep[] = "Info_Desc_Q_Cancle_Sleep";
inline constexpr char Info_Desc_Cancle_Sleep[] = "Info_Desc_Cancle_Sleep";
inline constexpr char Info_Msg_WaitForServer[] = "Info_Msg_WaitForServer";
inline constexpr char Popup_Info_Withdrawal[] = "Popup_Info_Withdrawal";
inline constexpr char Popup_Info_Start_Withdrawal[] = "Popup_Info_Start_Withdrawal";
inline constexpr char Popup_Info_Exist_Withdrawal_FB_Acctout[] = "Popup_Info_Exist_Withdrawal_FB_Acctout";
inline constexpr char Popup_Info_Success_Withdrawal[] = "Popup_Info_Success_Withdrawal";

// The server's reasons to refuse a nickname.
inline constexpr char WAS_error_user_nickname_exist[] = "CREATE_ACCOUNT_USER_NICKNAME_EXIST";
// The refusals share the beginning CREATE_ACCOUNT_USER_NICKNAME_, so the reason lies in the
// ending. Compare the whole text; the shared part says no more than that the nickname was refused.
inline constexpr char WAS_error_user_nickname_empty[] = "CREATE_ACCOUNT_USER_NICKNAME_EMPTY";
inline constexpr char WAS_error_user_nickname_long[] = "CREATE_ACCOUNT_USER_NICKNAME_TOO_LONG";
inline constexpr char WAS_error_user_nickname_invalid_letter[] = "CREATE_ACCOUNT_USER_NICKNAME_INCLUDE_INVALID_LETTER";

} // namespace DefsString
