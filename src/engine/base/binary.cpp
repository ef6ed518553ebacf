/*
 * Turns reflected values into bytes and back. Append writes the signature, a gap for the checksum
 * and the value, then fills the gap; ReadBinary checks signature and checksum before it stores
 * anything. Writer and Reader walk the same TypeInfo kind by kind, so a change to what one does
 * needs its match in the other. When a value is written in pieces, long texts stay in the value
 * and only their places are noted, which lengths and checksum have to allow for.
 */
#include "engine/base/binary.h"

#include "engine/base/crc32.h"

#include <cstring>

// The layout: a signature, the CRC-32 of the rest, then one value. A value is a byte for its kind and its content;
// counts and lengths take 32 bits, numbers 64, all little-endian.

namespace engine {
namespace {

using Kind = TypeInfo::Kind;

constexpr std::string_view kSignature = "ZBN1";
// Depth grows by one with each record or map entry entered, not with list elements.
constexpr int kMaxDepth = 64;
/// Texts of this many bytes or more are left where they are when a value is written in pieces.
constexpr size_t kLongText = size_t{64} << 10;

using LongTexts = std::vector<std::pair<size_t, std::string_view>>;

/// That of what `bytes` holds from `from` on, with the long texts, if any, let in where they go.
uint32_t Checksum(std::string_view bytes, size_t from, const LongTexts* texts)
{
    // Each stretch starts from the CRC of the one before, so the result is the same as if the long
    // texts had been copied into place.
    uint32_t crc = 0;
    if (texts) {
        for (const auto& [at, text] : *texts) {
            crc = Crc32(text, Crc32(bytes.substr(from, at - from), crc));
            from = at;
        }
    }
    return Crc32(bytes.substr(from), crc);
}

class Writer {
public:
    template <class Number>
    void Put(Number number)
    {
        // The argument's type decides how many bytes are written, so callers cast to the width
        // that Reader takes.
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }

    void PutCount(size_t count) { Put(static_cast<uint32_t>(count)); }

    void PutText(std::string_view text)
    {
        if (longTexts && text.size() >= kLongText) {
            PutCount(text.size());
            // Noted after the count is written, so the text belongs right behind its count.
            longTexts->emplace_back(bytes.size(), text);
            longTextsSize += text.size();
            return;
        }
        // Growing fourfold spares a large value most of its copying; pages that are never written cost nothing.
        if (const size_t needed = bytes.size() + text.size(); needed > bytes.capacity())
            bytes.reserve(4 * needed);
        PutCount(text.size());
        bytes += text;
    }

    /// Leaves room for a number that depends on what follows, and tells where that starts.
    size_t Reserve()
    {
        Put(uint32_t{0});
        // An offset and not a pointer, as `bytes` may move while it grows. It lies just past the
        // gap, and FillIn steps back from it.
        return bytes.size();
    }

    void FillIn(size_t start, uint32_t number) { std::memcpy(&bytes[start - sizeof number], &number, sizeof number); }

    /// What has been written, the long texts left where they are included.
    size_t Size() const { return bytes.size() + longTextsSize; }

    void PutValue(const TypeInfo& type, const void* value)
    {
        Put(static_cast<uint8_t>(type.kind));
        switch (type.kind) {
        case Kind::Signed:
        case Kind::Enum: Put(type.LoadSigned(value)); break;
        case Kind::Bool:
        case Kind::Unsigned: Put(type.LoadUnsigned(value)); break;
        case Kind::Real: Put(type.LoadReal(value)); break;
        case Kind::Record:
            PutCount(type.fields().size());
            for (const Field& field : type.fields())
                _PutEntry(field.name, field.type(), field.In(value));
            break;
        case Kind::List:
        case Kind::Optional:
            PutCount(type.count(value));
            for (size_t i = 0; i < type.count(value); ++i)
                PutValue(type.element(), type.At(value, i));
            break;
        case Kind::Map:
            PutCount(type.count(value));
            type.forEach(value,
                         [&](const std::string& key, const void* entry) { _PutEntry(key, type.element(), entry); });
            break;
        case Kind::String: PutText(*static_cast<const std::string*>(value)); break;
        // The remaining kinds go as printed text, which Reader hands to Parse.
        default: PutText(type.Print(value)); break;
        }
    }

    // May hold a head already, so offsets count from its start and not from the signature.
    std::string& bytes;
    /// Where long texts are noted rather than copied, if anywhere.
    LongTexts* longTexts = nullptr;
    size_t longTextsSize = 0;

private:
    /// An entry carries its length, so that a reader can step over one it does not know.
    void _PutEntry(std::string_view name, const TypeInfo& type, const void* value)
    {
        PutText(name);
        const size_t start = Reserve();
        // Measured with Size, so that long texts count: one of 70000 bytes adds 1 + 4 + 70000 =
        // 70005 to the entry, though `bytes` itself grows by only 5.
        const size_t before = Size();
        PutValue(type, value);
        FillIn(start, static_cast<uint32_t>(Size() - before));
    }
};

/// Writes the signature, the checksum and the value after what `bytes` holds already.
void Append(const TypeInfo& type, const void* value, std::string& bytes, LongTexts* longTexts = nullptr)
{
    bytes += kSignature;
    Writer writer{bytes, longTexts};
    const size_t body = writer.Reserve();
    writer.PutValue(type, value);
    // Comes last, since the checksum covers the entry lengths that PutValue fills in on its way.
    writer.FillIn(body, Checksum(bytes, body, longTexts));
}

class Reader {
public:
    explicit Reader(std::string_view bytes, int depth = 0) : rest{bytes}, _depth{depth}
    {
        // Bounds the recursion, so that endless nesting ends in a DataError and not in a full
        // stack.
        _Require(depth < kMaxDepth, "nested too deeply");
    }

    std::string_view Take(size_t count)
    {
        _Require(count <= rest.size(), "cut short");
        // Moves `rest` past the bytes and returns a view of them; nothing is copied, so the input
        // must outlive the view.
        return std::exchange(rest, rest.substr(count)).substr(0, count);
    }

    template <class Number>
    Number Take()
    {
        Number number;
        // Copied because a number may start at any offset, aligned or not.
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }

    void TakeValue(const TypeInfo& type, void* value)
    {
        // A field may come or go between writing and reading, but one that changed its kind is
        // refused here.
        _Require(Take<uint8_t>() == static_cast<uint8_t>(type.kind), "of another type");
        switch (type.kind) {
        case Kind::Signed:
        // Numbers are stored in 64 bits whatever the field's width, so one too large for the field
        // is caught only here.
        case Kind::Enum: _Require(type.StoreSigned(Take<int64_t>(), value), "out of range"); break;
        case Kind::Bool:
        case Kind::Unsigned: _Require(type.StoreUnsigned(Take<uint64_t>(), value), "out of range"); break;
        case Kind::Real: type.StoreReal(Take<double>(), value); break;
        case Kind::Record:
        case Kind::Map: _TakeEntries(type, value); break;
        case Kind::List:
        case Kind::Optional: _TakeElements(type, value); break;
        default: _Require(type.Parse(_TakeText(), value), "malformed"); break;
        }
    }

    std::string_view rest;

private:
    static void _Require(bool condition, const char* otherwise)
    {
        if (!condition)
            throw DataError(std::string{"Binary data is "} + otherwise);
    }

    std::string_view _TakeText() { return Take(Take<uint32_t>()); }

    void _TakeElements(const TypeInfo& type, void* container)
    {
        const auto count = Take<uint32_t>();
        // An element takes at least its kind byte, so a list cannot count more elements than bytes
        // left. Checking before the resize keeps a false count from claiming huge memory; an
        // optional holds one at most.
        _Require(count <= (type.kind == Kind::List ? rest.size() : 1), "cut short");
        // Emptied first, so that elements are read into new values and not over old ones.
        type.resize(container, 0);
        type.resize(container, count);
        for (size_t i = 0; i < count; ++i)
            TakeValue(type.element(), type.at(container, i));
    }

    void _TakeEntries(const TypeInfo& type, void* value)
    {
        // A map loses its old entries, while a record keeps what it had in fields that the bytes
        // lack.
        if (type.kind == Kind::Map)
            type.resize(value, 0);
        for (auto count = Take<uint32_t>(); count > 0; --count) {
            const std::string_view name = _TakeText();
            // The entry's bytes are taken whole and read by a Reader of their own. A bad entry
            // therefore cannot run into the next, and a field that the record does not know is
            // passed over by leaving `content` unread.
            Reader content{_TakeText(), _depth + 1};
            if (type.kind == Kind::Map) {
                void* entry = type.entry(value, name);
                _Require(entry, "malformed");
                content.TakeValue(type.element(), entry);
            } else if (const Field* field = type.fields().Find(name)) {
                content.TakeValue(field->type(), field->In(value));
            }
        }
    }

    int _depth;
};

} // namespace

std::string WriteBinary(const TypeInfo& type, const void* value)
{
    std::string bytes;
    WriteBinary(type, value, bytes);
    return bytes;
}

void WriteBinary(const TypeInfo& type, const void* value, std::string& bytes)
{
    bytes.clear();
    Append(type, value, bytes);
}

std::string WriteBinaryAfter(std::string_view head, const TypeInfo& type, const void* value)
{
    std::string bytes{head};
    Append(type, value, bytes);
    return bytes;
}

BinaryPieces WriteBinaryPiecesAfter(std::string_view head, const TypeInfo& type, const void* value)
{
    BinaryPieces pieces;
    pieces._bytes = head;
    // The places noted in `_texts` count the head too, so Pieces can cut `_bytes` by them
    // directly.
    Append(type, value, pieces._bytes, &pieces._texts);
    return pieces;
}

std::vector<std::string_view> BinaryPieces::Pieces() const
{
    std::vector<std::string_view> pieces;
    // A stretch of `_bytes` before each long text, and one after the last: two texts make five
    // pieces.
    pieces.reserve(2 * _texts.size() + 1);
    size_t from = 0;
    for (const auto& [at, text] : _texts) {
        pieces.push_back(std::string_view{_bytes}.substr(from, at - from));
        pieces.push_back(text);
        from = at;
    }
    // Empty when a long text was the last thing written.
    pieces.push_back(std::string_view{_bytes}.substr(from));
    return pieces;
}

// Goes into records only: texts inside lists, maps and optionals get no room.
void ReserveTexts(const TypeInfo& type, void* value, std::size_t room)
{
    if (type.kind == Kind::String)
        static_cast<std::string*>(value)->reserve(room);
    else if (type.kind == Kind::Record)
        for (const Field& field : type.fields())
            ReserveTexts(field.type(), field.In(value), room);
}

void ReadBinary(std::string_view bytes, const TypeInfo& type, void* value)
{
    Reader reader{bytes};
    if (reader.Take(kSignature.size()) != kSignature)
        throw DataError("Binary data is not ours");
    // Taking the checksum first leaves `rest` as exactly the bytes it covers. Damage is thus found
    // before `value` is touched, whereas an error in TakeValue can leave it partly read.
    if (const auto checksum = reader.Take<uint32_t>(); checksum != Crc32(reader.rest))
        throw DataError("Binary data is cut short or damaged");
    reader.TakeValue(type, value);
}

} // namespace engine
