/*
 * Runs the character screen from opening to closing. Opening finds the stand, borrows the hideout
 * camera for a picture of it, adds the listeners and builds the page dots; once the opening has
 * ended, Select shows the first character. Paging, tutorial refreshes and the replies to buying
 * and choosing all go through Select, which keeps index, id and ownership in step before it
 * updates the buttons and the costumes. Closing undoes the setup in two steps: listeners and stand
 * when it begins, camera when it has ended.
 */
#include "lobby/crew/characters/character_popup.h"

#include "battle/units/zanto_character_audio.h"
#include "core/ceo.h"
#include "core/debug.h"
#include "core/game_data_manager.h"
#include "core/money_bar_popup_data.h"
#include "core/radio_station.h"
#include "core/vantor.h"
#include "core/zq_scene_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/characters.h"
#include "data/master/rows/shop.h"
#include "engine/render/antialiasing.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/scene/world.h"
#include "lobby/crew/characters/char_info_box.h"
#include "lobby/crew/costumes/character_costume.h"
#include "lobby/crew/stands/character_stand.h"
#include "lobby/crew/talents/character_ui_mine.h"
#include "lobby/crew/talents/talent_popup.h"
#include "modes/league/league_lock.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "net/web/requests/loadout_requests.h"
#include "net/web/requests/shop_requests.h"
#include "presentation/camera/camera_render_object.h"
#include "presentation/camera/zanto_camera_manager.h"
#include "presentation/sound/sound_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/buy_button.h"
#include "ui/object_selector.h"
#include "ui/popup_manager.h"
#include "ui/rewards/new_item_marks.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(CharacterPageGridCell)
ENGINE_REGISTER(CharacterPopup, Next, Prev, Buy, Equip, OnTalent, OnBackButton)

namespace {

/// What the action area shows.
enum class Action { Choose, Buy, Locked };

// The order of these rows is the order of the pages: currentCharacterIndex is a position in this
// list, and the dots are built from it in the same order.
const auto& ShopRows()
{
    return MasterTable::Instance()->master_shop_character;
}

} // namespace

void CharacterPageGridCell::UpdateCellData(const Any& item)
{
    // An item of the wrong type clears the cell's data, so that it does not keep the id of an
    // earlier character.
    if (!item.TryGet<CharacterPageGridCellData>()) {
        charPageCellData = {};
        return Debug::LogError("Invalid CharacterPageGridCellData");
    }
    charPageCellData = item.Get<CharacterPageGridCellData>();
    // Hands the base class a plain PageGridCellData, without the CharacterID that only this class
    // uses.
    PageGridCell::UpdateCellData(Any{PageGridCellData{charPageCellData}});
    if (objectNew)
        objectNew->SetActive(
            SLUD::IsSavedNewRewardData(DefsReward::RewardType::CHARACTER, charPageCellData.CharacterID));
}

void CharacterPageGridCell::UpdateIndicator(bool isCurrent)
{
    // The exchange stores the new state and returns the old one, so the block runs only on a
    // change. Going from false to true removes the saved new entry but leaves the mark visible;
    // true again does nothing; going back to false hides the mark. The mark thus stays for as long
    // as the player looks at the character.
    if (std::exchange(lastCurrent, isCurrent) != isCurrent) {
        if (isCurrent)
            GameDataManager::RemoveData(SLUD::FileNameOf(DefsReward::RewardType::CHARACTER),
                                        charPageCellData.CharacterID);
        else if (objectNew)
            objectNew->SetActive(false);
    }
    PageGridCell::UpdateIndicator(isCurrent);
}

void CharacterPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    engine::Environment::OfScene().fog = false;
    PushBackAction({this, &CharacterPopup::OnBackButton});

    // The stand is looked up until it is found, then kept for later openings. Its rotation is
    // recorded at that moment, before this screen has turned it, so that Select and OnCloseEnter
    // can put it back. A scene without the stand is allowed, and later uses test for it.
    if (!characterStand) {
        if (const Ref<SceneObject> object = engine::World::Find(CharacterStand::kHideoutStand)) {
            characterStand = object->GetComponent<CharacterStand>();
            costumeAndAccessory->SetStand(characterStand);
            characterStandRotateOrigin = object->LocalRotation();
        }
    }
    charInfoBox->Init();

    const auto current = LocalUserData::Instance()->GetCurrentChar();
    currentCharacterID = current ? current->character_master_id : 0;
    // A negative index, for a character without a row in the shop, becomes 0, so the screen opens
    // on the first page.
    currentCharacterIndex = std::max(MasterTable::Instance()->GetCharacterShopIdx(currentCharacterID), 0);

    // Both listeners are removed again in OnCloseEnter; a listener added here needs its
    // counterpart there.
    RadioStation::OnUserDataUpdated.Add(this, &CharacterPopup::UpdateButtons);
    RadioStation::OnTutorialRefresh.Add(this, &CharacterPopup::UpdateUI);

    auto cameras = ZantoCameraManager::Instance();
    cameras->MoveAgitCamera(VantorAgitCamera::CharacterPos, 0);
    // Found once and then kept, together with its antialiasing, which may be missing.
    if (!cameraRender->camera) {
        cameraRender->camera = cameras->FindCamera(ZantoCustomCameraType::AgitCamera);
        if (cameraRender->camera)
            anti = cameraRender->camera->GetComponent<engine::Antialiasing>();
    }
    _camera = cameraRender->camera;
    cameraRender->SetTextureAndCreateMaterial(characterRender);
    if (anti)
        anti->SetEnabled(true);
    if (_camera) {
        // The old layers must be saved before they are overwritten, because OnCloseEnd restores
        // them from here. Meanwhile the camera draws only the stand's layer.
        preCullMask = _camera->layers;
        _camera->layers = engine::LayerMask::Of(engine::Layer{CharacterStand::kLayer});
    }
    cameraRender->SetTargetTexture();

    buyButton->callBack = {this, &CharacterPopup::Buy};
    // The dots have to exist before OnOpenEnd calls Select, which marks one of them.
    InitPage();
    PopupBase::OnOpenEnter(data, open);
}

void CharacterPopup::OnOpenEnd()
{
    PopupManager::UpdateData("MoneyBarPopup", MoneyBarPopupData(MoneyBarType::BackCurrency, Localize("Character")));
    Select(currentCharacterIndex);
}

void CharacterPopup::InitPage()
{
    std::vector<CharacterPageGridCellData> pages;
    for (const auto& row : ShopRows()) {
        CharacterPageGridCellData page;
        // A page is locked when the character has not been bought, whatever its league says.
        page.isLock = !LocalUserData::Instance()->IsPurchasedCharacter(row->CharacterID_TCharacter_CharacterID);
        page.CharacterID = row->CharacterID_TCharacter_CharacterID;
        pages.push_back(page);
    }
    // Select marks the current dot after the panel has shown the character and its new mark, which the dot uses up.
    pageIndicator->InitPage(pages, PageIndicator::kNoPage);
}

void CharacterPopup::UpdateUI()
{
    // The costumes' tutorial ends at the very tap that tries a costume on, and its end refreshes the screen: the
    // costume would come off again the moment it went on.
    const CharacterCostume::Look tried = costumeAndAccessory->ShownLook();
    Select(currentCharacterIndex);
    // Has to follow Select, whose SetCharacterID call is what takes the tried costume off.
    costumeAndAccessory->TryOnAgain(tried);
}

// Sets index, id and ownership together, then refreshes the buttons, the stand and the costumes.
// With an empty shop it returns early, which also keeps the remainder below from dividing by zero.
void CharacterPopup::Select(int index)
{
    const int count = static_cast<int>(ShopRows().size());
    if (count == 0)
        return;
    // In C++ the remainder of a negative number is negative, hence the added count. With 5 rows,
    // -1 gives -1, then 4, and stays 4, the last page; 5 gives 0, then 5, then 0, the first page.
    currentCharacterIndex = ((index % count) + count) % count;
    currentCharacterID = ShopRows()[currentCharacterIndex]->CharacterID_TCharacter_CharacterID;
    isMine = LocalUserData::Instance()->IsPurchasedCharacter(currentCharacterID);
    UpdateButtons();
    // Takes back any turn from dragging, so each character starts facing the same way.
    if (characterStand)
        characterStand->GetObject().SetLocalRotation(characterStandRotateOrigin);
    costumeAndAccessory->SetCharacterID(currentCharacterID, false);
}

// Also runs as a listener for changed user data, so it asks about ownership afresh instead of
// relying on the value from Select. Ownership goes by the id and the shop row by the index, so
// both must stand for the same character.
void CharacterPopup::UpdateButtons()
{
    const auto& userData = *LocalUserData::Instance();
    buttonSelector->GetObject().SetActive(true);
    isMine = userData.IsPurchasedCharacter(currentCharacterID);
    if (isMine) {
        buttonSelector->Select(Action::Choose);
        charInfoBox->SetCharacterInfo(userData.GetCharacterInfo(currentCharacterID), characterStand);
        const auto selected = userData.GetCurrentChar();
        // Choosing is disabled only for the character already in use; with none in use, it is
        // enabled.
        equipButton->SetIsEnabled(!selected || selected->character_master_id != currentCharacterID);
        talentCount->UpdateTalentCount(0);
    } else {
        const auto& row = *ShopRows()[currentCharacterIndex];
        // The league lock comes before the price: a character locked by league cannot be bought,
        // though its price and its stats at level 1 are still filled in below.
        if (row.IsLockByLeague()) {
            buttonSelector->Select(Action::Locked);
            leagueLock->SetLock(row.UnlockLeague);
            buyButton->SetIsEnabled(false);
        } else {
            buttonSelector->Select(Action::Buy);
            buyButton->SetIsEnabled(true);
        }
        charInfoBox->SetCharacterInfo(MasterTable::Instance()->GetMasterCharacterInfo(currentCharacterID, 1));
        buyButton->SetPrice(DefsShop::CURRENCY_TYPE(row.PriceType), row.Price);
        talentCount->UpdateTalentCount(row.TalentPoint);
    }
    pageIndicator->SelectCurrentPage(currentCharacterIndex);
}

void CharacterPopup::Buy()
{
    const auto& row = *ShopRows()[currentCharacterIndex];
    // Holds back the currency display before the request leaves. A failure releases it at once,
    // while success goes on to _OnBought, which ends with the currency animation.
    RadioStation::SetStopCurrencyUpdate(true);
    // The request takes the id of the shop's row, not the character's id.
    WAS_BUY_CHARACTER::Create({.shop_character_master_id = row.ID})
        .OnSuccess({this, &CharacterPopup::_OnBought})
        .OnFailure([] { RadioStation::SetStopCurrencyUpdate(false); })
        .Send();
}

void CharacterPopup::_OnBought()
{
    const auto& row = *ShopRows()[currentCharacterIndex];
    // The lock flags of the dots are worked out when the pages are built, so they are built again
    // after a purchase. That leaves no page current, and Select has to follow to mark one.
    InitPage();
    Select(currentCharacterIndex);
    RadioStation::UserDataUpdated();
    SimpleInfoPopup::ShowSimpleInfo(Localize("Code_Purchase_Notification", Localize(row.Name)));
    RadioStation::DoCurrencyAnimation();
}

void CharacterPopup::Equip()
{
    WAS_CHANGE_CHARACTER::Create({.character_master_id = currentCharacterID})
        .OnSuccess({this, &CharacterPopup::_OnChosen})
        .Send();
}

void CharacterPopup::_OnChosen()
{
    // Comes before Select, which compares the character shown with the current one to disable the
    // choose button.
    LocalUserData::Instance()->UpdateSelectedItems();
    Select(currentCharacterIndex);
    RadioStation::UserDataUpdated();
    CEO::Instance()->ShowLoadingIndicator(false);
    // The voice line is optional: without a stand, a model, an audio component or a clip it is
    // skipped and the notice still appears.
    if (characterStand && characterStand->characterModel) {
        if (const auto audio = characterStand->characterModel->GetComponent<ZantoCharacterAudioBase>())
            if (const auto clip = audio->GetSelectedSoundClip())
                SoundManager::Instance()->PlayVoiceSoundClip(clip);
    }
    SimpleInfoPopup::ShowInfo("Label_Notification_Character_Change");
}

void CharacterPopup::OnTalent()
{
    PopupManager::Open<TalentPopup>();
}

void CharacterPopup::OnBackButton()
{
    zqSceneManager::Instance()->ChangeGameZone(GAME_ZONE_TYPE::Lobby);
}

void CharacterPopup::Drag(float dx, float /*dy*/)
{
    if (characterStand) {
        SceneObject& stand = characterStand->GetObject();
        // Only sideways movement counts, with its sign reversed: a dx of 10 adds a turn of -10 to
        // the present rotation.
        stand.SetLocalRotation(stand.LocalRotation() * engine::FromEuler(Vec3{0, -dx, 0}));
    }
}

void CharacterPopup::OnCloseEnter()
{
    RadioStation::OnUserDataUpdated.Remove(this, &CharacterPopup::UpdateButtons);
    RadioStation::OnTutorialRefresh.Remove(this, &CharacterPopup::UpdateUI);
    if (characterStand) {
        // The player may leave while looking at another character, so the stand goes back to the
        // one in use and to its recorded rotation.
        characterStand->SetAgitCharacter(LocalUserData::Instance()->GetCurrentChar());
        characterStand->GetObject().SetLocalRotation(characterStandRotateOrigin);
    }
    characterSelectBtns->SetActive(true);
    charInfoBox->GetObject().SetActive(true);
}

// The camera is given back only once closing has ended, so the stand's picture keeps its source
// until then. Position, layers, render target and antialiasing are all undone here.
void CharacterPopup::OnCloseEnd()
{
    ZantoCameraManager::Instance()->MoveAgitCamera(VantorAgitCamera::DefaultPos, 0);
    if (_camera)
        _camera->layers = preCullMask;
    cameraRender->Restore();
    if (anti)
        anti->SetEnabled(false);
}
