/*
 * Reads and writes zip archives held wholly in memory, by way of libzip. A ZipReader opens the
 * archive once and inflates entries on request, charging each against one shared allowance;
 * ReadZip runs such a reader over every entry. WriteZip builds an archive into a memory source and
 * reads the result back from it. The owning pointers follow libzip's rules on who frees what, so
 * the places where ownership passes need care. Failures are reported through Require as a
 * DataError.
 */
#include "engine/base/zip.h"

#include "engine/base/errors.h"

#include <zip.h>

#include <memory>

namespace engine {
namespace {

// 256 << 20 is 268,435,456 bytes, the limit on inflated content for one reader.
constexpr size_t kLargestContent = size_t{256} << 20;
// A DOS date holds the years since 1980 above bit 8, the month from bit 5 and the day in the low
// five bits, so 33 is year 0, month 1, day 1.
constexpr zip_uint16_t kFirstDosDate = 1 << 5 | 1; // 1980-01-01

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

void Require(bool condition, const char* otherwise)
{
    if (!condition)
        throw DataError(std::string{"The zip archive "} + otherwise);
}

Source InMemory(std::string_view bytes)
{
    // The third argument, 0, tells libzip not to free the bytes. They are not copied either, so
    // they must outlive the source.
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free};
}

Archive Open(const Source& source, int flags)
{
    Archive archive{source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr, &zip_discard};
    Require(archive != nullptr, "cannot be opened");
    // Without a second reference, the archive and the caller's Source would both free the same
    // one. When opening fails, Require has already thrown and the caller still owns its reference.
    zip_source_keep(source.get()); // The archive has taken our reference.
    return archive;
}

/// Reads to the end, where the checksum is compared, and believes no size that the archive claims.
std::string Inflate(zip_t* archive, zip_uint64_t index, size_t& allowance)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file{zip_fopen_index(archive, index, 0), &zip_fclose};
    Require(file != nullptr, "has an entry that cannot be opened");
    std::string bytes;
    char block[1 << 16];
    // Zero ends the loop, while an error is negative, enters it and is caught by the first check.
    while (const zip_int64_t count = zip_fread(file.get(), block, sizeof block)) {
        Require(count > 0, "is damaged");
        // Compared before the subtraction, since the unsigned allowance would otherwise wrap
        // round. After 200 MiB of entries, 56 MiB are left for the rest.
        Require(static_cast<size_t>(count) <= allowance, "is too large");
        allowance -= count;
        bytes.append(block, count);
    }
    return bytes;
}

} // namespace

struct ZipReader::Handle {
    Archive open;
};

ZipReader::ZipReader(std::string_view archive) : _allowance{kLargestContent}
{
    Require(!archive.empty(), "is empty");
    _archive = std::make_unique<Handle>(Handle{Open(InMemory(archive), ZIP_RDONLY)});
}

ZipReader::~ZipReader() = default;
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;

size_t ZipReader::Count() const
{
    return static_cast<size_t>(zip_get_num_entries(_archive->open.get(), 0));
}

std::string ZipReader::Name(size_t index) const
{
    const char* name = zip_get_name(_archive->open.get(), index, ZIP_FL_ENC_RAW);
    Require(name != nullptr, "has an entry without a name");
    return name;
}

std::string ZipReader::Inflate(size_t index)
{
    // Qualified because the member hides the free function of the same name. Inflating an entry
    // twice is charged twice.
    return engine::Inflate(_archive->open.get(), index, _allowance);
}

std::vector<ZipEntry> ReadZip(std::string_view bytes)
{
    ZipReader reader{bytes};
    std::vector<ZipEntry> entries;
    for (size_t i = 0; i < reader.Count(); ++i) {
        std::string name = reader.Name(i);
        entries.push_back({std::move(name), reader.Inflate(i)});
    }
    return entries;
}

std::string WriteZip(std::span<const ZipEntry> entries)
{
    // An empty archive is just the end record: a four-byte signature and 18 zero bytes, 22 in all.
    if (entries.empty()) // The library writes nothing at all for this.
        return std::string{"PK\5\6"} + std::string(18, '\0');

    const Source output = InMemory({});
    Archive archive = Open(output, ZIP_TRUNCATE);
    for (const ZipEntry& entry : entries) {
        Source content = InMemory(entry.bytes);
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
        Require(index >= 0, ("cannot take " + entry.name).c_str());
        // A successful add hands the source to the archive, so it is released here; after a failed
        // add it is still ours and is freed as the exception leaves. The bytes are read only by
        // zip_close, so the entries must stay unchanged until then.
        static_cast<void>(content.release());
        // A fixed date keeps the clock out of the output.
        zip_file_set_dostime(archive.get(), index, 0, kFirstDosDate, 0);
    }
    Require(zip_close(archive.get()) == 0, "cannot be written");
    // zip_close frees the archive only when it succeeds. After a failure the pointer still owns it
    // and discards it.
    static_cast<void>(archive.release());

    zip_stat_t written;
    Require(zip_source_stat(output.get(), &written) == 0 && zip_source_open(output.get()) == 0, "cannot be read back");
    std::string bytes(written.size, '\0');
    zip_source_read(output.get(), bytes.data(), bytes.size());
    zip_source_close(output.get());
    return bytes;
}

} // namespace engine
