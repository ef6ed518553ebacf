#pragma once

#include "core/singleton.h"
#include "net/web/records/shop_records.h"

/// The player's mail, as the server last sent it.
class MailBox : public SingletonPlain<MailBox> {
public:
    RecordList<MasterData::WASObject_Mail> Mails;
};
