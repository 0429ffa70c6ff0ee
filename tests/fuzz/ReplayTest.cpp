// Every checked-in input of every fuzz target, run through the target's body: the seed corpora
// (fuzz/corpus/<target>) and the inputs kept for a fault (fuzz/reproducers/<target>), each of
// which must still meet the error its name says.
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Pairs a target's name with the function run on each input's bytes. The name also picks the
// target's corpus and reproducers folders and its rows in kReproduced.
struct Target {
    const char* name;
    void (*body)(const std::uint8_t*, std::size_t);
};

// Each entry becomes one instance of ReplayTest through INSTANTIATE_TEST_SUITE_P below, so a
// target left out here is never replayed.
const Target kTargets[] = {
    {"databaseFile", fuzz::databaseFile},
    {"catalogueRows", fuzz::catalogueRows},
    {"databaseWrites", fuzz::databaseWrites},
    {"valueConversions", fuzz::valueConversions},
    {"numberMasks", fuzz::numberMasks},
    {"dateTexts", fuzz::dateTexts},
    {"keysAndSearchText", fuzz::keysAndSearchText},
    {"pathJoining", fuzz::pathJoining},
};

// Lets gtest label each instance of the parameterised test with the target's name instead of
// dumping the struct's bytes.
void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

// What each reproducer meets: an error of this number whose description holds these words.
struct Reproduced {
    const char* target;
    const char* file;
    int number;
    QStringList words;
};

// Rows are keyed by target and exact file name. A file in a reproducers folder with no row here
// fails the replay, even if it runs without a crash.
const Reproduced kReproduced[] = {
    {"databaseFile", "date-serial-beyond-any-year.mdb", 3049, {"'BORN'", "'PEOPLE'", "Date"}},
    {"databaseFile", "index-field-names-no-field.mdb", 3049, {"'PEOPLE'", "NOSUCHFIELD"}},
    {"databaseFile", "single-beyond-float.mdb", 3049, {"'RATE'", "'PEOPLE'", "Single"}},
    {"catalogueRows", "index-field-names-no-field", 3049, {"'PEOPLE'", "NOSUCHFIELD"}},
    {"catalogueRows", "stored-date-beyond-any-year", 3049, {"'BORN'", "'PEOPLE'", "Date"}},
    {"valueConversions", "date-serial-1e19", 6, {"Overflow"}},
    {"valueConversions", "nan-number-text", 6, {"Overflow"}},
};

// Linear search that must match both the target and the file name, case-sensitively. It returns
// nullptr on no match; for example, catalogueRows with "date-serial-1e19" finds nothing because
// that row belongs to valueConversions.
const Reproduced* reproduced(const char* target, const QString& file) {
    for (const Reproduced& r : kReproduced) {
        if (QLatin1String(r.target) == QLatin1String(target) && file == QLatin1String(r.file))
            return &r;
    }
    return nullptr;
}

// An error counts only if it begins with the number followed by a space, so 3049 does not match
// "30490 …". It must also contain every expected word.
bool metError(const Reproduced& expected) {
    for (const QString& error : fuzz::caughtErrors()) {
        if (!error.startsWith(QString::number(expected.number) + u' '))
            continue;
        if (std::all_of(expected.words.begin(), expected.words.end(),
                        [&](const QString& w) { return error.contains(w); }))
            return true;
    }
    return false;
}

class ReplayTest : public ::testing::TestWithParam<Target> {};

TEST_P(ReplayTest, EveryCheckedInInputRuns) {
    const Target& target = GetParam();
    int inputs = 0;
    // The corpus folder is read before the reproducers folder, and each folder's files are read in
    // name order, so failures come out in a repeatable order.
    for (const char* kind : {"corpus", "reproducers"}) {
        const QDir dir(QStringLiteral(QUORVANE_FUZZ_DIR "/%1/%2")
                           .arg(QLatin1String(kind), QLatin1String(target.name)));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            // Names the folder and file in any failure raised for this input.
            SCOPED_TRACE((QLatin1String(kind) + u'/' + name).toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            target.body(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()));
            ++inputs;
            // Corpus inputs only have to run through the body; reproducers must also meet the
            // error recorded for them.
            if (QLatin1String(kind) != QLatin1String("reproducers"))
                continue;
            const Reproduced* expected = reproduced(target.name, name);
            if (!expected) {
                ADD_FAILURE() << "a reproducer names no expected error";
                continue;
            }
            // On a mismatch the message lists every caught error, so the actual description can be
            // compared against the expected words.
            EXPECT_TRUE(metError(*expected))
                << "expected error " << expected->number << " with "
                << expected->words.join(u',').toStdString() << "; met:\n"
                << fuzz::caughtErrors().join(u'\n').toStdString();
        }
    }
    // Inputs from both folders count, so a target whose folders are missing or empty fails here
    // instead of passing with nothing run.
    EXPECT_GT(inputs, 0) << "no seed corpus for " << target.name;
}

// The sound seed must produce no caught error at all, so the corpus holds at least one input the
// body accepts cleanly.
TEST(SoundSeed, OpensAndReadsWithoutAnError) {
    QFile file(QStringLiteral(QUORVANE_FUZZ_DIR "/corpus/databaseFile/sound.mdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    fuzz::databaseFile(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size()));
    EXPECT_TRUE(fuzz::caughtErrors().isEmpty()) << fuzz::caughtErrors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayTest, ::testing::ValuesIn(kTargets));

} // namespace
