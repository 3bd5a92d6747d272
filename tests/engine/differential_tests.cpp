// The engine reproduces its recorded outcomes exactly: value bits, error code and the platform
// error's text, for every recorded text at every recorded x (engine_record.cpp writes the record).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/outcome_record.h"

namespace {

TEST(Record, EveryOutcomeIsReproducedBitForBit) {
    std::ifstream in(PLOTARIS_ENGINE_RECORD);
    ASSERT_TRUE(in) << PLOTARIS_ENGINE_RECORD;
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    std::istringstream header(line);
    std::string word;
    header >> word;
    ASSERT_EQ(word, "x");
    std::vector<long double> xs;
    while (header >> word) xs.push_back(record::FromBits(word));
    // The x values are part of the record: the plot's arithmetic must still give them.
    ASSERT_EQ(xs.size(), record::RecordXs().size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        ASSERT_EQ(record::BitsOf(xs[i]), record::BitsOf(record::RecordXs()[i]));

    int texts = 0, differing = 0;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line.substr(0, 40);
        const std::string text = record::FromHex(line.substr(0, tab));
        const std::string now = record::Outcomes(text);
        ++texts;
        if (now != line.substr(tab + 1) && ++differing <= 10) {
            ADD_FAILURE() << "text " << text.substr(0, 80) << (text.size() > 80 ? "..." : "")
                          << "\n recorded: " << line.substr(tab + 1) << "\n      now: " << now;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << texts << " texts";
    EXPECT_GT(texts, 2000) << "the record is shorter than it was written";
}

}  // namespace
