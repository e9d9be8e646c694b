/*
 * Drives saving, reading and module loading through real files in a scratch directory, and checks
 * digests against known answers and against each other. Saves are interrupted through the store's
 * beforeStep hook: one test ends a child process there, another throws and then cuts the power of
 * an in-memory disk. Each test then reads back through a store, because what counts is the text a
 * later reader finds. The digest tests touch no files and run over whatever engines
 * digestEngines() returns.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/files/file_store.h"
#include "platform/files/module_folder.h"
#include "platform/sha256.h"
#include "tests/platform/forgetful_disk.h"
#include "tests/platform/scratch.h"

namespace pinewood {
namespace {

namespace fs = std::filesystem;
using Files = Scratch;

TEST_F(Files, ASaveKilledAtAnyStepLeavesTheOldOrTheNewText) {
    const std::string longer(10000, 'n');
    FileStore store(directory / "not" / "there" / "yet");
    EXPECT_EQ(store.read("record"), std::nullopt);

    std::vector<std::string> found;
    // A save must have at least four steps, or die() would return and the death test would fail.
    // The expected list says that the third step puts the new text under the name: death before
    // steps 1 to 3 leaves "old", before step 4 the long text.
    for (int fatalStep = 1; fatalStep <= 4; ++fatalStep) {
        store.write("record", "old");  // Over whatever the last death left behind.
        const auto die = [&] {
            // Set in the child process that EXPECT_EXIT runs, so the parent's store keeps no hook
            // and its next save of "old" completes.
            store.beforeStep = [step = 0, fatalStep]() mutable {
                // _exit runs no destructors and flushes no stream buffers, so nothing gets tidied
                // up on the way out, much as in a kill.
                if (++step == fatalStep) _exit(3);
            };
            store.write("record", longer);
        };
        EXPECT_EXIT(die(), testing::ExitedWithCode(3), "");
        found.push_back(store.read("record").value_or("nothing"));
    }
    EXPECT_THAT(found, testing::ElementsAre("old", "old", "old", longer));
}

TEST_F(Files, TheLastCompletedSaveOutlivesAPowerCutThatLosesWhatWasNotSynced) {
    struct PowerCut {};
    // With unsynced names kept, a rename survives even if its text was not synced. The name would
    // then lead to an empty text, which neither expectation accepts.
    for (const bool keepUnsyncedNames : {false, true}) {
        // The cut comes before one of the steps of the third save, or after it.
        for (int cutStep = 1; cutStep <= 5; ++cutStep) {
            SCOPED_TRACE(testing::Message()
                         << "cut before step " << cutStep << ", unsynced names kept " << keepUnsyncedNames);
            ForgetfulDisk disk;
            FileStore store(directory, disk);
            store.write("record", "first");
            store.write("record", "second");
            store.beforeStep = [step = 0, cutStep]() mutable {
                if (++step == cutStep) throw PowerCut{};
            };
            // Stays true if the save ends before the count reaches cutStep. Then "second" is no
            // longer good enough.
            bool completed = true;
            try {
                store.write("record", "third");
            } catch (const PowerCut&) {
                completed = false;
            }
            disk.failPower(keepUnsyncedNames);

            // A new store on the same disk, so the answer can't come from anything the first one
            // remembers.
            const std::optional<std::string> found = FileStore(directory, disk).read("record");
            if (completed) {
                EXPECT_EQ(found, "third");
            } else {
                EXPECT_THAT(found, testing::AnyOf(std::string("second"), std::string("third")));
            }
        }
    }
}

TEST_F(Files, AFullDiskIsNoticedAndKeepsTheOldText) {
    FileStore store(directory);
    store.write("record", "old");
    // /dev/full opens normally but fails each write with "no space left". The link stands where
    // the store puts its new text before the rename.
    std::filesystem::create_symlink("/dev/full", directory / "record.json.new");
    EXPECT_THROW(store.write("record", "new"), std::system_error);
    EXPECT_EQ(store.read("record"), "old");

    remove(directory / "record.json.new");
    store.write("record", "new");
    EXPECT_EQ(store.read("record"), "new");
}

TEST_F(Files, WhatIsSetAsideIsNeverOverwritten) {
    FileStore store(directory);
    store.write("record", "1");
    // Both texts are read only after the second setAside, so a reused name would show up as '2' in
    // the first.
    const std::string first = store.setAside("record");
    store.write("record", "2");
    const std::string second = store.setAside("record");

    EXPECT_THAT(bytesOf(first), testing::ElementsAre('1'));
    EXPECT_THAT(bytesOf(second), testing::ElementsAre('2'));
    EXPECT_EQ(store.read("record"), std::nullopt);
}

TEST_F(Files, OnlyAPlainFileOfSensibleSizeIsRead) {
    const fs::path file = directory / "record.json";
    const std::pair<const char*, std::function<void()>> cases[]{
        {"directory", [&] { create_directory(file); }},
        {"pipe", [&] { mkfifo(file.c_str(), 0600); }},
        {"endless", [&] { create_symlink("/dev/zero", file); }},
        {"huge",
         [&] {
             // The temporary stream creates an empty file and closes it at once, since resize_file
             // needs one that exists. It then grows to 2 << 20 = 2,097,152 bytes.
             std::ofstream{file};
             resize_file(file, std::uintmax_t{2} << 20U);
         }},
    };
    for (const auto& [what, make] : cases) {
        make();
        EXPECT_THROW(FileStore(directory).read("record"), std::system_error) << what;
        // Frees the name for the next case. For a symlink this removes the link itself, not
        // /dev/zero.
        remove_all(file);
    }
}

TEST_F(Files, ALinkedTextIsWrittenThroughTheLink) {
    create_directories(directory / "kept");
    create_directories(directory / "store");
    // The target is resolved from the link's own directory, and doesn't exist yet. The first save
    // must therefore create it through a dangling link, and the second replace it.
    create_symlink("../kept/record.json", directory / "store" / "record.json");
    FileStore store(directory / "store");
    EXPECT_EQ(store.read("record"), std::nullopt);
    for (const char* text : {"1", "2"}) {
        store.write("record", text);
        // Renaming a new file onto the link's own name would turn it into a plain file and leave
        // the text in "kept" stale.
        EXPECT_TRUE(is_symlink(directory / "store" / "record.json"));
        EXPECT_EQ(store.read("record"), text);
        EXPECT_THAT(bytesOf(directory / "kept" / "record.json"), testing::ElementsAre(text[0]));
    }
}

TEST_F(Files, OneStoreAtATimeHoldsTheDirectory) {
    // Held by pointer so that the test can choose when the first store dies and gives up its hold.
    auto first = std::make_unique<FileStore>(directory / "new");
    FileStore second(directory / "new");
    EXPECT_TRUE(first->hold());
    EXPECT_TRUE(first->hold());
    first->write("record", "first");
    // Both stores live in one process, so a lock that belongs to the process as a whole, such as a
    // POSIX record lock, would wrongly be granted here.
    EXPECT_FALSE(second.hold());
    first.reset();
    EXPECT_TRUE(second.hold());
    second.write("record", "second");
    EXPECT_EQ(second.read("record"), "second");
}

TEST_F(Files, MissingAndBrokenModulesThrow) {
    write("Good.pack", "ab");
    write("Broken.pack", "");
    write("Broken.so", "no library");
    ModuleFolder modules(directory);

    EXPECT_EQ(modules.package("Good").back(), 'b');
    for (const char* name : {"Broken", "Missing"}) {
        EXPECT_THROW(modules.package(name), std::system_error) << name;
        EXPECT_THROW(modules.function(name, "entry"), std::system_error) << name;
    }
}

// A block is 64 bytes, and padding adds at least 9. So 3 bytes fit in one block, 56 need a second
// (56 + 9 = 65), and a million fill exactly 15,625 blocks, leaving the padding one of its own.
TEST(Sha256, GivesTheStandardDigests) {
    // Lengths on either side of where the padding needs a second block.
    const std::pair<std::string, std::string_view> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const DigestEngine engine : digestEngines()) {
        for (const auto& [text, digest] : cases) {
            const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text.data());
            EXPECT_EQ(hexadecimal(sha256({bytes, text.size()}, engine)), digest)
                << text.size() << " bytes, engine " << static_cast<int>(engine);
        }
    }
}

TEST(Sha256, EveryEngineAgreesOnEveryLengthAndStart) {
    // Filled from a fixed seed, so a failure repeats. The multiplication wraps at 32 bits, and the
    // top byte is taken because the low bits of such a generator repeat soonest. The first byte is
    // 1,015,568,748 >> 24 = 60.
    std::vector<std::uint8_t> noise(70'000);
    std::uint32_t seed = 1;
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>((seed = seed * 1'664'525 + 1'013'904'223) >> 24U);
    const std::span<const std::uint8_t> all(noise);
    // Sizes up to 299 reach four whole blocks and 43 bytes over, passing each possible remainder.
    // The two starts lie 3 bytes apart, so at least one is not aligned to a word.
    for (std::size_t size = 0; size < 300; ++size) {
        for (const std::size_t start : {std::size_t{0}, std::size_t{3}}) {
            const auto bytes = all.subspan(start, size);
            for (const DigestEngine engine : digestEngines())
                EXPECT_EQ(sha256(bytes, engine), sha256(bytes, DigestEngine::kPortable))
                    << size << " from " << start;
        }
    }
    // Without an engine argument the default is used, here on 69,999 bytes: 1,093 blocks and 47
    // bytes, far longer than the loop's inputs.
    EXPECT_EQ(sha256(all.subspan(1)), sha256(all.subspan(1), DigestEngine::kPortable));
}

}  // namespace
}  // namespace pinewood
