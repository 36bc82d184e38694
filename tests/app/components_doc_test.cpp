// The designers' field reference, docs/components.md, is written from the field tables;
// these keep the committed page and the tables from drifting apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/runner.h"

namespace sf::test {
namespace {

std::vector<std::string> lines(std::istream& in) {
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

TEST(ComponentsDoc, CommittedPageIsTheOneTheFieldTablesWrite) {
    std::ostringstream out, err;
    ASSERT_EQ(app::run({"--components", "--markdown"}, out, err), 0) << err.str();
    std::istringstream written(out.str());
    std::ifstream committed(std::string(STILLFRAME_DOCS_DIR) + "/components.md");
    const auto want = lines(written), have = lines(committed);
    for (std::size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "(end of page)";
        const std::string h = i < have.size() ? have[i] : "(end of page)";
        ASSERT_EQ(h, w) << "docs/components.md differs at line " << i + 1
                        << "; write it again with: "
                           "build/default/stillframe --components --markdown > docs/components.md";
    }
}

// Records' own fields are listed under their field, further in, and need one too.
TEST(ComponentsDoc, EveryFieldAndOperationSaysWhatItIs) {
    std::ostringstream out, err;
    ASSERT_EQ(app::run({"--components"}, out, err), 0) << err.str();
    std::istringstream listing(out.str());
    std::string type;
    for (const std::string& line : lines(listing)) {
        if (!line.starts_with(" "))
            type = line;
        else
            EXPECT_NE(line.find(" -- "), std::string::npos) << type << " has no description:\n"
                                                            << line;
    }
}

}  // namespace
}  // namespace sf::test
