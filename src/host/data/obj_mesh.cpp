/*
 * Reads Wavefront OBJ text into an indexed triangle mesh with one index range per material. Each
 * line goes through statement(), which collects positions, normals and texture coordinates or
 * hands a face to face(). Faces look up those lists, so the data they use must come earlier in the
 * text. The first error ends the read and names its line.
 */
#include "host/data/obj_mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "host/data/durable_file.h"
#include "platform/quote_text.h"

namespace sf::host {

namespace {

// Carriage returns count as blanks, so files with Windows line ends read the same.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The next word of `line`, taken off its front.
std::string_view nextWord(std::string_view& line) {
    line = trimmed(line);
    // The last word has no blank after it; min turns "not found" into the end of the line.
    const auto end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

bool readFloat(std::string_view word, float& out) {
    // from_chars does not accept a leading plus sign.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up, which refuses "1.5x"; from_chars also accepts "inf" and
    // "nan", which the finite test refuses.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// A face corner "v", "v/vt", "v//vn" or "v/vt/vn"; OBJ counts from 1, and a negative
// index counts back from the last one read so far. -1 for a part left out.
struct Corner {
    // Once filled in, these count from 0 and are within their lists, so faces index without
    // checking again.
    long position = -1, uv = -1, normal = -1;
};

// Good for one read, since the finished mesh is moved out. `where` and `error` are held by
// reference and must outlive the reader. A non-empty error_ is the stop signal, so it has to be
// empty at the start.
class ObjReader {
  public:
    ObjReader(const std::string& where, std::string& error) : where_(where), error_(error) {}

    std::optional<MeshData> read(std::string_view text) {
        std::size_t start = 0;
        // For "a\nb" the starts are 0, 2 and then 4, which is past the size of 3 and ends the
        // loop. Text ending in a line break yields one last empty statement, which is ignored.
        while (start <= text.size() && error_.empty()) {
            const auto end = std::min(text.find('\n', start), text.size());
            ++line_;
            statement(text.substr(start, end - start));
            start = end + 1;
        }
        if (!error_.empty())
            return std::nullopt;
        // Faces of one material may be scattered through the file, so their indices are gathered
        // per part and joined only here. Parts of 6 and 3 indices start at 0 and 6. Parts without
        // faces are dropped.
        for (std::size_t i = 0; i < partIndices_.size(); ++i) {
            if (partIndices_[i].empty())
                continue;
            mesh_.parts.push_back({partNames_[i], mesh_.indices.size(), partIndices_[i].size()});
            mesh_.indices.insert(mesh_.indices.end(), partIndices_[i].begin(),
                                 partIndices_[i].end());
        }
        if (mesh_.indices.empty()) {
            error_ = where_ + ": no faces";
            return std::nullopt;
        }
        return std::move(mesh_);
    }

  private:
    // Returns false so that index() and corner() can report and give up in one statement.
    bool fail(const std::string& why) {
        error_ = where_ + ":" + std::to_string(line_) + ": " + why;
        return false;
    }

    void statement(std::string_view line) {
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::string_view keyword = nextWord(line);
        if (keyword.empty() || keyword == "o" || keyword == "g" || keyword == "s" ||
            keyword == "mtllib")
            return;
        if (keyword == "usemtl")
            usePart(trimmed(line));
        else if (keyword == "v")
            numbers(line, 3, 4, positions_.size(), "positions", [this](const float* n) {
                // Negating x mirrors the mesh. Normals must be flipped the same way or lighting
                // would no longer match the surface.
                positions_.push_back({-n[0], n[1], n[2]});
            });
        else if (keyword == "vn")
            numbers(line, 3, 3, normals_.size(), "normals", [this](const float* n) {
                normals_.push_back({-n[0], n[1], n[2]});
            });
        else if (keyword == "vt")
            numbers(line, 1, 3, uvs_.size(), "texture coordinates", [this](const float* n) {
                uvs_.push_back({n[0], n[1]});
            });
        else if (keyword == "f")
            face(line);
        else
            fail("unknown statement " + quoteText(keyword, 16) +
                 " (expected v, vt, vn, f, o, g, s, mtllib or usemtl)");
    }

    // Between `least` and `most` numbers; the ones not given are 0 (and a position's
    // weight is ignored). `listed` of the kind were read before.
    template <class Take>
    void numbers(std::string_view line, int least, int most, std::size_t listed, const char* kind,
                 Take take) {
        // Four slots hold the largest `most` that statement() passes, and the count is checked
        // before each store.
        float n[4] = {};
        int count = 0;
        for (std::string_view word = nextWord(line); !word.empty(); word = nextWord(line)) {
            if (count == most) {
                fail("more than " + std::to_string(most) + " numbers");
                return;
            }
            if (!readFloat(word, n[count++])) {
                fail(quoteText(word, 24) + " is not a finite number");
                return;
            }
        }
        if (count < least) {
            fail("expected at least " + std::to_string(least) + " numbers, found " +
                 std::to_string(count));
            return;
        }
        // Tested before adding, so a list stops at the limit exactly.
        if (listed == kMaxObjVertices) {
            fail("more than " + std::to_string(kMaxObjVertices) + " " + kind);
            return;
        }
        take(n);
    }

    bool index(std::string_view part, std::size_t count, const char* what, long& out) {
        long i = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), i);
        if (ec != std::errc() || end != part.data() + part.size() || i == 0)
            return fail(quoteText(part, 24) + " is not a " + what + " index");
        const long n = static_cast<long>(count);
        // With 8 entries read, "3" gives 2, "-1" gives 7, and "9" or "-9" is refused.
        const long at = i > 0 ? i - 1 : n + i;
        if (at < 0 || at >= n)
            return fail(std::string(what) + " " + std::to_string(i) + " does not exist (" +
                        std::to_string(n) + " read so far)");
        out = at;
        return true;
    }

    bool corner(std::string_view word, Corner& c) {
        const auto slash = word.find('/');
        if (!index(word.substr(0, slash), positions_.size(), "position", c.position))
            return false;
        if (slash == std::string_view::npos)
            return true;
        // In "5//2" the rest is "/2": the text before its slash is empty, so uv stays -1, and "2"
        // is the normal. A second slash must be followed by a number, so "5/3/" is refused.
        std::string_view rest = word.substr(slash + 1);
        const auto second = rest.find('/');
        const std::string_view uv = rest.substr(0, second);
        if (!uv.empty() && !index(uv, uvs_.size(), "texture coordinate", c.uv))
            return false;
        if (second == std::string_view::npos)
            return true;
        return index(rest.substr(second + 1), normals_.size(), "normal", c.normal);
    }

    // Returning to an earlier name resumes that part instead of starting another. partNames_ and
    // partIndices_ grow together, because part_ indexes both.
    void usePart(std::string_view name) {
        const auto it = std::find(partNames_.begin(), partNames_.end(), name);
        part_ = static_cast<std::size_t>(it - partNames_.begin());
        if (it == partNames_.end()) {
            partNames_.emplace_back(name);
            partIndices_.emplace_back();
        }
    }

    void face(std::string_view line) {
        std::vector<Corner> corners;
        for (std::string_view word = nextWord(line); !word.empty(); word = nextWord(line)) {
            if (corners.size() == kMaxObjFaceCorners) {
                fail("a face of more than " + std::to_string(kMaxObjFaceCorners) + " corners");
                return;
            }
            Corner c;
            if (!corner(word, c))
                return;
            corners.push_back(c);
        }
        if (corners.size() < 3) {
            fail("a face needs at least 3 corners, found " + std::to_string(corners.size()));
            return;
        }
        // A face of n corners makes n - 2 triangles: 2 for a quad, 4 for a hexagon. The check
        // above keeps this unsigned subtraction from wrapping.
        triangles_ += corners.size() - 2;
        if (triangles_ > kMaxObjTriangles) {
            fail("more than " + std::to_string(kMaxObjTriangles) + " triangles");
            return;
        }
        // Corners without a normal take the face's own, so flat-shaded files need none.
        // Mirrored, the file's counter-clockwise front turns the cross product inward.
        const Vec3 a = positions_[corners[0].position];
        Vec3 faceNormal;
        // Each cross product is as long as twice its triangle's area, so larger triangles weigh
        // more. Summing the fan also gives a usable normal when the first three corners lie on one
        // line.
        for (std::size_t i = 1; i + 1 < corners.size(); ++i)
            faceNormal -=
                cross(positions_[corners[i].position] - a, positions_[corners[i + 1].position] - a);
        const float length = faceNormal.lengthSquared();
        // A face without area, or one so large that the length overflows, has no usable direction
        // and takes up instead.
        faceNormal = length > 0 && std::isfinite(length) ? faceNormal.normalized() : Vec3::up();
        ++faces_;
        std::vector<std::uint32_t> at;
        at.reserve(corners.size());
        for (const Corner& c : corners) {
            // Corners sharing position, uv and normal share a vertex. One without a normal gets
            // its face's negative number instead: -1 for the first face, -2 for the second. Real
            // indices start at 0, so the two cannot clash, and neighbouring faces keep separate
            // vertices and stay flat. Using the plain -1 would merge them and give both the first
            // face's normal.
            const auto uniqueNormal = c.normal >= 0 ? c.normal : -faces_;
            // The current vertex count is the index the new vertex gets from the push_back below.
            auto [it, added] =
                vertexOf_.try_emplace({c.position, c.uv, uniqueNormal},
                                      static_cast<std::uint32_t>(mesh_.vertices.size()));
            if (added) {
                if (mesh_.vertices.size() == kMaxObjVertices) {
                    fail("more than " + std::to_string(kMaxObjVertices) + " vertices");
                    return;
                }
                MeshVertex v;
                v.position = positions_[c.position];
                v.normal = c.normal >= 0 ? normals_[c.normal] : faceNormal;
                v.uv = c.uv >= 0 ? uvs_[c.uv] : Vec2{};
                // Must run before push_back, because grow() knows the first vertex by the list
                // still being empty.
                grow(v.position);
                mesh_.vertices.push_back(v);
            }
            at.push_back(it->second);
        }
        // A fan from the first corner: right for the convex faces modelling tools write.
        auto& indices = partIndices_[part_];
        // Corners 0, 1, 2, 3 become triangles 0 1 2 and 0 2 3, keeping the file's corner order.
        for (std::size_t i = 1; i + 1 < at.size(); ++i)
            indices.insert(indices.end(), {at[0], at[i], at[i + 1]});
    }

    void grow(Vec3 p) {
        if (mesh_.vertices.empty()) {
            // The box starts at the first point; starting at the origin would stretch it for a
            // mesh that lies elsewhere.
            mesh_.min = mesh_.max = p;
            return;
        }
        mesh_.min = {std::min(mesh_.min.x, p.x), std::min(mesh_.min.y, p.y),
                     std::min(mesh_.min.z, p.z)};
        mesh_.max = {std::max(mesh_.max.x, p.x), std::max(mesh_.max.y, p.y),
                     std::max(mesh_.max.z, p.z)};
    }

    const std::string& where_;
    std::string& error_;
    std::size_t line_ = 0;
    long faces_ = 0;
    std::size_t triangles_ = 0;
    std::vector<Vec3> positions_, normals_;
    std::vector<Vec2> uvs_;
    std::map<std::tuple<long, long, long>, std::uint32_t> vertexOf_;
    // The unnamed part takes faces that come before any usemtl, and the single empty index list
    // below belongs to it.
    std::vector<std::string> partNames_{""};
    std::vector<std::vector<std::uint32_t>> partIndices_{1};
    std::size_t part_ = 0;
    MeshData mesh_;
};

}  // namespace

std::optional<MeshData> parseObj(std::string_view text, const std::string& where,
                                 std::string& error) {
    // A message left from an earlier call would stop the reader before its first line.
    error.clear();
    if (text.size() > kMaxObjBytes) {
        // Shifting by 20 divides by 1,048,576, turning bytes into MB.
        error = where + ": larger than " + std::to_string(kMaxObjBytes >> 20) + " MB";
        return std::nullopt;
    }
    return ObjReader(where, error).read(text);
}

std::optional<MeshData> readObjFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Checked first so that an oversized file is not loaded into memory. If the size cannot be
    // had, the read below decides and gives the reason.
    if (!ec && size > kMaxObjBytes) {
        error = file.string() + ": larger than " + std::to_string(kMaxObjBytes >> 20) + " MB";
        return std::nullopt;
    }
    FileContents contents = readWholeFile(file);
    if (contents.status != FileContents::Status::Read) {
        error =
            file.string() + ": cannot be read (" +
            (contents.status == FileContents::Status::Missing ? "no such file" : contents.error) +
            ")";
        return std::nullopt;
    }
    return parseObj(contents.bytes, file.string(), error);
}

}  // namespace sf::host
