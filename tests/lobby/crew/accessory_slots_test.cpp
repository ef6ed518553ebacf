/*
 * Checks which accessory place is chosen when the player is about to equip something. The fixture
 * sets the level each place opens at, and ShowSlotsOf puts a character of a given level in the
 * profile before it shows the slots.
 */
#include "lobby/crew/accessories/character_accessory_slots.h"
#include "net/web/local_user_data.h"
#include "net/web/records/character_records.h"
#include "support/master_data.h"
#include "support/widget_fixture.h"

namespace {

using Slot = CharacterAccessorySlotNumber;

class AccessorySlots : public WidgetTest {
protected:
    AccessorySlots()
    {
        // The table of this test is loaded after the sample data, so that it is the one in force
        // when the index is built.
        LoadSampleMasterData();
        // Here the second place opens first.
        LoadMasterTable("master_acc_slot", "CharacterID_TCharacter_CharacterID,Unlock_Slot1,Unlock_Slot2,Unlock_Slot3\n"
                                           "1,4,2,9\n");
        IndexMasterData();
    }

    Ref<CharacterAccessorySlotList> ShowSlotsOf(uint32_t level)
    {
        auto vera = Make<MasterData::WASObject_CharacterInfo>();
        vera->character_master_id = 1;
        vera->character_level = level;
        LocalUserData::Instance()->character = {vera};
        Show(R"(<AccessorySlots name="Slots"/>)");
        const auto slots = Get<CharacterAccessorySlotList>("Slots");
        slots->SetCharacter(1);
        slots->UpdateAccessory();
        return slots;
    }
};

TEST_F(AccessorySlots, TheEquipChoiceStartsOnTheFirstOpenPlace)
{
    // Level 3 has passed the 2 of the second place, but not the 4 of the first or the 9 of the
    // third.
    const auto slots = ShowSlotsOf(3);
    slots->SetSelectSlotMode(true);
    EXPECT_EQ(slots->SelectedSlot, Slot::Slot2);

    // A locked place cannot be picked; an open one can.
    slots->OnClickSlot1();
    EXPECT_EQ(slots->SelectedSlot, Slot::Slot2);
    slots->OnClickSlot3();
    EXPECT_EQ(slots->SelectedSlot, Slot::Slot2);
}

TEST_F(AccessorySlots, WithEveryPlaceLockedNothingIsChosen)
{
    // Level 1 is below even the lowest of the three unlock levels, 2.
    const auto slots = ShowSlotsOf(1);
    slots->SetSelectSlotMode(true);
    EXPECT_EQ(slots->SelectedSlot, Slot::None);
}

} // namespace
