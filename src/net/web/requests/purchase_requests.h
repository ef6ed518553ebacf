/*
 * Takes a purchase through its stages. REQ_INAPP_REQUEST announces it and is answered with
 * "purchase_idx"; an item call then sends that index with the receipt, or REQ_INAPP_REQUEST_CANCLE
 * calls it off. The restore calls work without an index. Google has its own item and restore
 * records, which add transaction_id and receipt_data.
 */
#pragma once

// Purchases with real money, from announcing one to taking delivery.

#include "net/web/was_request.h"

/// Replies with "purchase_idx".
struct REQ_INAPP_REQUEST : REQ_CommonKeysFirst {
    uint32_t market = 0;
    OptionalText product_id{};
    uint32_t product_master_id = 0;
    OptionalText currency{}; ///< ISO code
    // A binary double holds a price such as 4.99 only as the nearest fraction, so compare it with
    // a tolerance.
    double price = 0;
    ENGINE_RECORD(REQ_INAPP_REQUEST, market, product_id, product_master_id, currency, price)
};
using WAS_INAPP_REQUEST = WASRequest<WASAPI::INAPP_REQUEST, REQ_INAPP_REQUEST, Attempts::Three>;

// Despite the general name, the request built on this goes to INAPP_GET_ITEM_APPLE; Google
// purchases use the record below.
struct REQ_INAPP_GET_ITEM : REQ_CommonKeysFirst {
    // Comes from the reply to REQ_INAPP_REQUEST, so that call has to finish first.
    uint32_t purchase_idx = 0;
    uint32_t market = 0;
    OptionalText product_id{};
    uint32_t product_master_id = 0;
    OptionalText signature{};
    OptionalText origin_receipt{};
    ENGINE_RECORD(REQ_INAPP_GET_ITEM, purchase_idx, market, product_id, product_master_id, signature, origin_receipt)
};
using WAS_INAPP_GET_ITEM = WASRequest<WASAPI::INAPP_GET_ITEM_APPLE, REQ_INAPP_GET_ITEM, Attempts::Three>;

struct REQ_INAPP_GET_ITEM_GOOGLE : REQ_CommonKeysFirst {
    uint32_t purchase_idx = 0;
    uint32_t market = 0;
    OptionalText product_id{};
    uint32_t product_master_id = 0;
    OptionalText transaction_id{};
    OptionalText receipt_data{};
    OptionalText signature{};
    OptionalText origin_receipt{};
    ENGINE_RECORD(REQ_INAPP_GET_ITEM_GOOGLE, purchase_idx, market, product_id, product_master_id, transaction_id,
                  receipt_data, signature, origin_receipt)
};
using WAS_INAPP_GET_ITEM_GOOGLE = WASRequest<WASAPI::INAPP_GET_ITEM_GOOGLE, REQ_INAPP_GET_ITEM_GOOGLE, Attempts::Three>;

// Has no purchase_idx, market or product_master_id: the product and its receipt have to identify
// the purchase.
struct REQ_INAPP_RESTORE_APPLE : REQ_CommonKeysFirst {
    OptionalText product_id{};
    OptionalText signature{};
    OptionalText origin_receipt{};
    ENGINE_RECORD(REQ_INAPP_RESTORE_APPLE, product_id, signature, origin_receipt)
};
using WAS_INAPP_RESTORE_APPLE = WASRequest<WASAPI::INAPP_RESTORE_APPLE, REQ_INAPP_RESTORE_APPLE, Attempts::Three>;

struct REQ_INAPP_RESTORE_GOOGLE : REQ_CommonKeysFirst {
    OptionalText product_id{};
    OptionalText transaction_id{};
    OptionalText receipt_data{};
    OptionalText signature{};
    OptionalText origin_receipt{};
    ENGINE_RECORD(REQ_INAPP_RESTORE_GOOGLE, product_id, transaction_id, receipt_data, signature, origin_receipt)
};
using WAS_INAPP_RESTORE_GOOGLE = WASRequest<WASAPI::INAPP_RESTORE_GOOGLE, REQ_INAPP_RESTORE_GOOGLE, Attempts::Three>;

struct REQ_INAPP_REQUEST_CANCLE : REQ_CommonKeysFirst {
    uint32_t purchase_idx = 0;
    ENGINE_RECORD(REQ_INAPP_REQUEST_CANCLE, purchase_idx)
};
using WAS_INAPP_REQUEST_CANCLE = WASRequest<WASAPI::INAPP_REQUEST_CANCLE, REQ_INAPP_REQUEST_CANCLE, Attempts::One>;
