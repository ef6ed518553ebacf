/*
 * Unpacks store receipts, which are JSON with further JSON held in strings. A Google receipt has
 * three layers: the wrapper, the signed purchase in its Payload, and the purchase data inside
 * that. Each layer is parsed only if the one around it was readable, so a bad receipt logs one
 * error.
 */
#include "platform/store/receipts.h"

#include "core/prelude.h"
#include "engine/base/json.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

struct ZantoAndroidStoreReceipt {
    std::string Store;
    std::optional<std::string> TransactionID;
    std::string Payload;

    ENGINE_RECORD(ZantoAndroidStoreReceipt, Store, TransactionID, Payload)
};

struct SignedPurchase {
    std::string json;
    std::optional<std::string> signature;

    ENGINE_RECORD(SignedPurchase, json, signature)
};

struct ZantoAppStoreReceipt {
    std::string Store;
    int64_t TransactionID = 0;
    std::string Payload;

    ENGINE_RECORD(ZantoAppStoreReceipt, Store, TransactionID, Payload)
};

// The error_code overload reports malformed text without throwing and yields a null value, so the
// is_object test covers both bad syntax and JSON of another kind.
std::optional<json::value> ParseObject(std::string_view text, std::string_view what)
{
    json::error_code error;
    if (json::value value = json::parse(text, error); value.is_object())
        return value;
    Debug::LogErrorFormat("_WAS_InApp_GetItem {0} is null", what);
    return std::nullopt;
}

template <class Record>
std::optional<Record> ParseRecord(std::string_view text, std::string_view what)
{
    const std::optional<json::value> object = ParseObject(text, what);
    if (!object)
        return std::nullopt;
    try {
        Record record;
        engine::ReadJson(*object, record);
        return record;
    } catch (const engine::DataError&) {
        // The error's own text may quote the receipt.
        Debug::LogErrorFormat("_WAS_InApp_GetItem Exception : {0}", Format("{0} has a member of the wrong type", what));
        return std::nullopt;
    }
}

} // namespace

std::optional<GoogleReceipt> ParseGoogleReceipt(std::string_view receipt)
{
    const auto wrapper = ParseRecord<ZantoAndroidStoreReceipt>(receipt, "wrapper");
    const auto detail = wrapper ? ParseRecord<SignedPurchase>(wrapper->Payload, "detailPayload") : std::nullopt;
    // Only checks that the innermost text is an object; the parsed value is not used further. A
    // Payload of "[]" already fails one layer earlier, logged as "detailPayload".
    const auto data = detail ? ParseObject(detail->json, "jsonDetail") : std::nullopt;
    if (!data)
        return std::nullopt;
    // The signature is of these very bytes.
    return GoogleReceipt{wrapper->TransactionID, detail->json, detail->signature};
}

std::optional<std::string> ParseAppleReceipt(std::string_view receipt)
{
    // Payload is passed on as it stands, without being parsed.
    const auto wrapper = ParseRecord<ZantoAppStoreReceipt>(receipt, "wrapper");
    return wrapper ? std::optional{wrapper->Payload} : std::nullopt;
}
