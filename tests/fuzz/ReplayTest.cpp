// Every checked-in input of every fuzz target, run through the target's body: the seed corpora
// (fuzz/corpus/<target>) and the inputs that once crashed it (fuzz/reproducers/<target>).
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Target {
    const char* name;
    void (*body)(const std::uint8_t*, std::size_t);
};

const Target kTargets[] = {
    {"databaseFile", fuzz::databaseFile},
    {"catalogueRows", fuzz::catalogueRows},
    {"valueConversions", fuzz::valueConversions},
    {"numberMasks", fuzz::numberMasks},
    {"dateTexts", fuzz::dateTexts},
    {"keysAndSearchText", fuzz::keysAndSearchText},
    {"pathJoining", fuzz::pathJoining},
};

void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

class ReplayTest : public ::testing::TestWithParam<Target> {};

TEST_P(ReplayTest, EveryCheckedInInputRuns) {
    const Target& target = GetParam();
    int inputs = 0;
    for (const char* kind : {"corpus", "reproducers"}) {
        const QDir dir(QStringLiteral(QUORVANE_FUZZ_DIR "/%1/%2")
                           .arg(QLatin1String(kind), QLatin1String(target.name)));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE((QLatin1String(kind) + u'/' + name).toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            target.body(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()));
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seed corpus for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayTest, ::testing::ValuesIn(kTargets));

} // namespace
