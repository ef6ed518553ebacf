#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ZipEntry {
    std::string name;
    std::string bytes;
};

/// Every entry of an archive, inflated, in its order. Names are as the archive gives them: check before using one as a
/// path. Throws DataError when the archive is damaged, cut short or absurdly large.
std::vector<ZipEntry> ReadZip(std::string_view archive);

/// The entries of an archive, each inflated only when it is asked for, so that one can be used and let go before the
/// next takes room. The archive's bytes must outlive the reader. Throws DataError as ReadZip does: when the archive is
/// damaged or cut short at once, when an entry is damaged as it is inflated, and once the entries inflated so far are
/// absurdly large together.
class ZipReader {
public:
    explicit ZipReader(std::string_view archive);
    ~ZipReader();
    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;

    size_t Count() const;
    /// As the archive gives it: check before using one as a path.
    std::string Name(size_t index) const;
    std::string Inflate(size_t index);

private:
    struct Handle;

    std::unique_ptr<Handle> _archive;
    size_t _allowance;
};

/// The same entries always give the same bytes.
std::string WriteZip(std::span<const ZipEntry> entries);

} // namespace engine
