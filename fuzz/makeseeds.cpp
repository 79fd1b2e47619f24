// Writes the seed corpora of the fuzz targets with the tests' own fixture
// writers and the framework's own file writers:
//
//     make_fuzz_seeds <corpus folder>
//
// Each seed goes to <corpus folder>/<target>/seed-<name>, replacing an older
// seed of that name; other inputs of the corpus (findings) stay.

#include "appframework/buffer.h"
#include "appframework/drivers/windows/winsystem.h"
#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "support/fake_system.h"
#include "support/image_fixtures.h"
#include "support/m5k_fixtures.h"
#include "support/movie_fixtures.h"
#include "support/profile_block.h"
#include "support/save_file.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which Seed
// then writes as an empty seed.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Owns the corpus root and a scratch folder for files that writers must first put on disk. Each
// public method writes the seeds of one or a few targets, and Seed alone writes into the corpus.
class SeedWriter {
public:
    explicit SeedWriter(fs::path corpus)
        : mCorpus(std::move(corpus))
    {
    }

    // The ofstream truncates, so an older seed of the same name is replaced while other files of
    // the folder stay. A failed open or write leaves the stream failed and ends the run through
    // Fail.
    void Seed(const std::string& target, const std::string& name, const std::string& bytes)
    {
        const fs::path folder = mCorpus / target;
        fs::create_directories(folder);
        std::ofstream out(folder / ("seed-" + name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            Fail("cannot write the seed " + target + "/" + name);
    }

    // Packs a small tree of the scratch folder's files, in the given mode.
    void Archives()
    {
        Pak::PakSourceFolder root;
        // The archived name comes first and the scratch file holding the bytes second, so they may
        // differ, as "Click.wav" packed from click.wav shows. The readme mixes CRLF and LF
        // endings.
        root.files.push_back({ "readme.txt", mScratch.Write("readme.txt", "line one\r\nline two\n") });
        root.files.push_back({ "empty.bin", mScratch.Write("empty.bin", "") });
        Pak::PakSourceFolder sounds { "Sounds", {}, {} };
        sounds.files.push_back(
            { "Click.wav", mScratch.Write("click.wav", SimpleWav(1, 22050, { 0, 100, -100 })) });
        Pak::PakSourceFolder deeper { "deeper", {}, {} };
        deeper.files.push_back({ "x.xml", mScratch.Write("x.xml", "<a b=\"1\"/>") });
        // push_back copies, so deeper must be complete before it goes into sounds, and sounds
        // before it goes into root. A change made after a push would not reach the archive.
        sounds.folders.push_back(deeper);
        root.folders.push_back(sounds);
        // One tree is packed in both modes, and a default root gives an archive with no files or
        // folders.
        Archive(root, "plain", Pak::ARCHIVE_MODE_PLAIN);
        Archive(root, "scrambled", Pak::ARCHIVE_MODE_SCRAMBLED);
        Archive(Pak::PakSourceFolder(), "empty", Pak::ARCHIVE_MODE_PLAIN);
    }

    void XmlFiles()
    {
        // One file with a declaration, a comment, spaces around "=", an attribute without a value,
        // an unquoted value, named entities, CDATA and a self-closing element.
        Seed("xml", "document",
            "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<root a=\"1\" b = \"two words\" flag>\n"
            "  <item name=\"&lt;x&gt;\" value=3/>\n  <text>Some &amp; more&nbsp;text&cr;</text>\n"
            "  <![CDATA[raw <data>]]>\n  <empty />\n</root>\n");
        // Starting from std::string and appending '\0' as a char keeps the zero bytes, which would
        // end a single literal at conversion. The set is main.xml including 1.xml, which in turn
        // includes 2.xml.
        Seed("xml", "include",
            std::string("<list>\n<includexml name=\"1.xml\"/>\n<after/>\n</list>\n") + '\0'
                + "<item id=\"1\"/><includexml name=\"2.xml\"></includexml>" + '\0' + "<item id=\"2\"/>");
    }

    // File sets as filesetarchive.h describes: files separated by zero bytes.
    void Manifests()
    {
        // With no zero byte this is main.xml alone. The escaped backslashes leave a path ending in
        // a backslash, and the Font and Image paths use the "!sys:", "!ref:" and "!program" forms.
        Seed("manifest", "groups",
            "<?xml version=\"1.0\"?>\n<ResourceManifest>\n<Resources id=\"Init\">\n"
            "  <SetDefaults path=\"images\\ui\\\" idprefix=\"IMAGE_\"/>\n  <Image path=\"bubble.png\"/>\n"
            "  <SetDefaults path=\"sounds\" idprefix=\"SOUND_\"/>\n"
            "  <Sound id=\"Click\" path=\"click\" volume=\"0.5\" pan=\"-10\"/>\n"
            "  <Font id=\"FONT_SYS\" path=\"!sys:Arial\" size=\"12\" bold=\"true\"/>\n"
            "  <Font id=\"FONT_REF\" path=\"!ref:FONT_SYS\"/>\n  <Image id=\"IMAGE_MADE\" "
            "path=\"!program\"/>\n"
            "</Resources>\n</ResourceManifest>\n");
        // Two files: main.xml with one group and an include of 1.xml, whose group names a font
        // file the set does not hold.
        Seed("manifest", "include",
            std::string("<ResourceManifest>\n<Resources id=\"A\"><Image path=\"a.png\"/></Resources>\n"
                        "<includexml name=\"1.xml\"/>\n</ResourceManifest>\n")
                + '\0'
                + "<Resources id=\"More\">\n  <Font path=\"fonts/main.txt\" tags=\"a, b\"/>\n</Resources>\n");
    }

    // Levels files as file sets: the levels file, then the files it includes.
    void LevelsFiles()
    {
        // A single main.xml mixing values written as lists, ranges, colours, empty strings and
        // yes/no flags across three sublevels of one level.
        Seed("levels", "levels",
            "<script name=\"Globals\" AppStart=\"set a 1\" death3=\"x\"/>\n"
            "<gigaenemies normal=\"tank,jet\"/>\n"
            "<level name=\"level1\" mapanim=\"map/a\" music=\"song\">\n"
            "  <sublevel name=\"Reef\" waves=\"5\" buildings=\"3\" game=\"oceangame\" checkpoint=\"yes\"/>\n"
            "  <sublevel waves=\"4\" startwavediff=\"2\" waveshard=\"6\" showstore=\"no\">\n"
            "    <enemy name=\"Tug\" wavedelay=\"2\" gamemode=\"hard\"/>\n"
            "    <boss name=\"crab\" musicdelay=\"1.5\"/>\n"
            "    <intersection images=\"x1,x2\" y=\"10\" center=\"400,300\" decoration=\"5,6\" "
            "crateroffset=\"1,2\"/>\n"
            "    <npc name=\"diver,fish\" minspacing=\"50\" weight=\"3\" mandatory=\"yes\"/>\n"
            "    <npc name=\"gull\"/>\n"
            "    <decorations images=\"rock\"/><group><decorations images=\"deep\"/></group>\n"
            "    <enemychoices baseenemies=\"Tug\" enemies=\"Jet\"/><award name=\"Pearl\" script=\"x\"/>\n"
            "    <building images=\"a,b\" type=\"Short,DNA\" hitpoints=\"40\"/>\n"
            "    <sunbeams images=\"r1,,r2\"/>\n"
            "  </sublevel>\n"
            "  <sublevel fixedstartwave=\"20\" startwave=\"5\" waves=\"3\">\n"
            "    <layer name=\"far\" scrollscale=\"0.5\" velocity=\"1.5,2\" images=\"a,b\" spacing=\"10,20\" "
            "startx=\"4\" drawflags=\"additive\" color=\"10,20,30\" visible=\"no\"/>\n"
            "    <layer tag=\"clouds\" images=\"c1\" velocity=\"20 to 40\"/>\n"
            "    <layer tag=\"caustics\" images=\"k1\" frequency=\"\" alphamax=\"0.3\"/>\n"
            "  </sublevel>\n"
            "</level>\n");
        // The include list names 1.xml, then missing.xml, which is not in the set, then 2.xml.
        // 2.xml ends in text after its element.
        Seed("levels", "include",
            std::string("<level><sublevel waves=\"2\" include=\"1.xml,missing.xml,2.xml\"><enemy name=\"a\"/>"
                        "</sublevel></level>\n")
                + '\0' + "<enemy name=\"b\"/>\n<npc weight=\"9\"/>" + '\0' + "<layer tag=\"caustics\"/>text");
        // Text inside a sublevel, an empty sublevel, a boss directly under a level and stray text
        // after the last element.
        Seed("levels", "errors",
            "<level><sublevel><enemy name=\"a\"/>oops</sublevel><sublevel/></level>\n"
            "<shellstore a=\"1\"><x/></shellstore>\n<level><boss/></level>\nstray");
    }

    // Descriptors in both forms; the font target loads each in both.
    void FontDescriptors()
    {
        // It draws on main.img, which the font target writes beside the descriptor, and ends with
        // a second layer made from the first.
        Seed("font", "commands",
            "# a font\nDefine Rects ((0 0 8 12) (8 0 8 12) (16 0 9 12));\nSetDefaultPointSize 12;\n"
            "CreateHorzSpanRectList Spans (0 0 8 12) (8 8 9);\nSetCharMap ('a' 'b') ('A' 'B');\n"
            "CreateLayer Main;\nLayerSetImage Main 'main.img';\nLayerSetImageMap Main ('A' 'B' 'C') Rects;\n"
            "LayerSetCharWidths Main ('A' 'B' 'C') (8 8 9);\nLayerSetKerningPairs Main ('AV' 'BA') (-1 2);\n"
            "LayerSetCharOffsets Main ('A') ((0 -1));\nLayerSetAscent Main 10;\nLayerSetColorMult Main (1 "
            "0.5 0 1);\n"
            "LayerSetColorAdd Main 0x10203040;\nLayerRequireTags Main ('Big');\nCreateLayerFrom Shadow "
            "Main;\n"
            "LayerSetOffset Shadow (1 1);\nLayerSetDrawMode Shadow 1;\nLayerPointRange Shadow 8 24;\n");
        // Two font elements of different sizes; the second gives only a width for "A".
        Seed("font", "xml",
            "<font size=\"16\" height=\"20\">\n  <char code=\"A\" width=\"10\" rect=\"0 0 10 20\" offset=\"0 "
            "-16\">\n"
            "    <kerning id=\"V\" advance=\"-2\"/>\n  </char>\n  <char code=\"V\" width=\"9\"/>\n</font>\n"
            "<font size=\"24\" height=\"30\"><char code=\"A\" width=\"15\"/></font>\n");
    }

    void Images()
    {
        PngFixture rgba;
        rgba.width = 3;
        rgba.height = 2;
        // 24 sample values over 2 rows of 12, with keywords in both keyword lists.
        rgba.rows = PackRows(
            { 255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8 }, 12, 8);
        rgba.keywords = { "x1", "y2" };
        rgba.keywordsAfterImage = { "c3", "r1" };
        Seed("png", "rgba-text", EncodePng(rgba));
        PngFixture palette;
        palette.width = 4;
        palette.height = 2;
        // Colour type 3 at bit depth 2 packs the 8 palette indices, 4 to a row. Only two of the
        // four palette entries get an alpha value.
        palette.colorType = 3;
        palette.bitDepth = 2;
        palette.rows = PackRows({ 0, 1, 2, 3, 3, 2, 1, 0 }, 4, 2);
        palette.palette = { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF };
        palette.paletteAlpha = { 0, 128 };
        palette.interlaced = true;
        Seed("png", "palette-interlaced", EncodePng(palette));
        PngFixture gray;
        gray.width = 2;
        gray.height = 2;
        gray.colorType = 0;
        // Four 16-bit gray samples, two to a row, with 1000 used both as a sample and as the
        // transparent colour.
        gray.bitDepth = 16;
        gray.rows = PackRows({ 0, 65535, 1000, 30000 }, 2, 16);
        gray.transparentColor = { 1000 };
        Seed("png", "gray16-transparent", EncodePng(gray));

        // 3 wide by 2 high by 3 components gives the 18 bytes; the gray seed's 2 by 2 by 1 gives
        // 4.
        const std::vector<uint8_t> rgb { 255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 200, 100, 50, 1, 2, 3 };
        Seed("jpeg", "rgb", EncodeJpeg(3, 2, 3, rgb));
        Seed("jpeg", "gray-progressive", EncodeJpeg(2, 2, 1, { 0, 64, 128, 255 }, true));
    }

    void StringsFiles()
    {
        // CRLF and LF lines, a quoted value holding "=", backslash escapes, lines starting with
        // ";", "/" or "-", spaces around "=" and a line without one.
        Seed("strings", "table",
            "; strings\r\nTitle=Hello\r\nQuote=\"a=b\"\r\nLines=one\\ntwo\\rthree\\\\\r\n"
            "/comment\n-comment\nblank = value \nlonely\n");
    }

    // The file the system manager itself saves.
    void Settings()
    {
        // The 1 overwrites any inherited value. The seed then reads settings.txt from a folder
        // named after the registry key inside the scratch folder.
        setenv("XDG_DATA_HOME", mScratch.Path().c_str(), 1);
        FakeClock clock;
        FakeEvents events;
        FakeDesktop desktop;
        FakePads pads;
        WinSystemManager system(FakeServices(clock, events, desktop, pads, new FakeDevice));
        system.SetRegistryKey("Krelstorm");
        system.SetWindowRect(10, 20, 800, 450);
        system.SetSettingInt("MusicVolume", 85);
        system.SetSettingString("Name", "player one");
        // Saving comes after every setter, so the file holds the window rectangle and both
        // settings.
        system.SaveSettings();
        Seed("settings", "saved", ReadAll(mScratch.File("Krelstorm/settings.txt")));
    }

    void ParmsFiles()
    {
        // Keys differing only in case, quoted values holding commas, a number with trailing
        // letters, a lone "-", an unclosed quote, extra fields and an empty value.
        Seed("parms", "values",
            "System,FileVersion,3\nGame,Coin - GOLD,100\ngame,coin - "
            "gold,50\nGame,Scale,1.5\nGame,Speed,-.5e1\n"
            "Game,Draw HUD,t\nGame,Cutscenes,FALSE\nGame,Enemy Columns,\"Name,Speed,Hit points\"\n"
            "Game,Starting store items,\"tentacle2,,heart, crableg\"\nStore,Radar price,12abc\n"
            "Tank,Max Speed,-\nTank,Name,\"Tank\nTank,Extra,1,2,3\nGame,Empty,\n");
        // A blank line in the middle and a last line with no line end.
        Seed("parms", "crlf-and-stop",
            "Game,Flag,TRUE\r\nGame,Level maps,true\r\n\r\nGame,After,1\r\nGame,Unfinished,2");
    }

    // Blocks the profile writes, and hand-made ones it must read or refuse.
    void ProfileBlocks()
    {
        PlayerProfile fresh;
        // A default profile, so this seed is what a new profile writes.
        Seed("profile", "new", Saved(fresh));

        ParmStore parms;
        std::string items = "tentacle2,heart,crableg";
        parms.GetStringParm("Game", "Starting store items", &items);
        PlayerProfile played(&parms);
        played.SetMoney(1234);
        played.SetUserName(u"Kr\u00E9l");
        played.SetBool("medalsunlocked", true);
        played.AddAchievedMedal("medal_bees");
        played.MarkObjectSeen("CrabBoss");
        played.SetOwnedBuddy("Puffer");
        played.SetLegTypeCount(5);
        // All the setters run before Saved, so the seed carries each value set above.
        Seed("profile", "played", Saved(played));

        BlockBytes old;
        // Hand-made bytes, chained in writing order. They include empty strings, a wide string,
        // and the list entries "limb" and "Limb", which differ only in case.
        old.U32(279).U32(2).Str("MONEY").Str("5").Str("").Str("dropped");
        old.U32(1).Str("USERNAME").WStr(u"Al");
        old.U32(1).Str("LEGTYPES").U16(3).Str("limb").Str("tentacle").Str("Limb");
        Seed("profile", "limbs-and-empty-key", old.Bytes());
        // These two differ only in their first two words, 278 against 279 and 1 against
        // 0x7FFFFFFF, over the same MONEY entry.
        Seed("profile", "version-278", BlockBytes().U32(278).U32(1).Str("MONEY").Str("5").Bytes());
        Seed("profile", "huge-count", BlockBytes().U32(279).U32(0x7FFFFFFF).Str("MONEY").Str("5").Bytes());
    }

    // Inputs of the save target: flags, the main file's length, the main
    // file, then the extended copy's plain bytes (see save_fuzzer.cpp).
    void SaveFiles()
    {
        ProfileBlock normal;
        normal.values["MONEY"] = "120";
        normal.wideValues["USERNAME"] = u"Krel";
        normal.lists["LEGTYPES"] = { "tentacle", "beeleg", "limb" };
        ProfileBlock hard;
        hard.values["LIVES"] = "1";
        // Both blocks go into one sealed file with "hard" as the game type. The first seed uses
        // these same bytes as both the main file and the extended copy.
        const std::string save
            = SaveBytes(259, 2).Profile("normal", normal).Profile("hard", hard).GameType("hard").Sealed();
        std::string flipped = save;
        // Flipping the lowest bit of the last byte gives a main file one bit away from the sealed
        // one.
        flipped.back() ^= 1;
        ProfileBlock manyLimbs = normal;
        // Twelve equal entries replace the copy's three leg types, while newer changes only the
        // block version.
        manyLimbs.lists["LEGTYPES"] = std::vector<std::string>(12, "beeleg");
        ProfileBlock newer = normal;
        newer.version = 280;

        Seed("save", "main-and-extended", SaveInput(1 | 4, save, save));
        Seed("save", "damaged-main", SaveInput(1 | 4, flipped, save));
        // Only the first 40 bytes of the main file, so its length bytes read 40 and 0, with no
        // extended copy.
        Seed("save", "truncated-main", SaveInput(1, save.substr(0, 40), ""));
        // An empty main file: both length bytes are zero and everything after them is the extended
        // copy.
        Seed("save", "extended-only", SaveInput(4, "", save));
        // Data() rather than Sealed(), unlike the other save seeds.
        Seed("save", "old-name-258",
            SaveInput(1 | 2, SaveBytes(258, 1).Profile("normal", manyLimbs).GameType("normal").Data(), ""));
        Seed("save", "refused-block",
            SaveInput(1,
                SaveBytes(259, 2).Profile("hard", hard).Profile("normal", newer).GameType("x").Sealed(), ""));
        // An extra marker comes before the profile, and the game type is written in capitals.
        Seed("save", "other-marker",
            SaveInput(
                1, SaveBytes(259, 2).Marker("junk").Profile("normal", normal).GameType("HARD").Sealed(), ""));
    }

    void WavFiles()
    {
        // Four mono samples; the stereo seed's eight values make four frames of two channels.
        Seed("wav", "mono", SimpleWav(1, 22050, { 0, 1000, -1000, 2000 }));
        Seed("wav", "stereo-loop", SimpleWav(2, 44100, { 1, 2, 3, 4, 5, 6, 7, 8 }, 2));
        Seed("wav", "eight-bit-cue",
            WavBuilder().Format(1, 11025, 8).Cue({ 1, 2 }).Data({ 0x80, 0x90, 0x70 }).Bytes());
        // The builder calls chain in order: Xor comes before the format and data, and a LIST chunk
        // follows the data.
        Seed("wav", "xor",
            WavBuilder()
                .Xor(0x5A)
                .Format(2, 22050, 16)
                .Data(Pcm16({ 10, -10 }))
                .Chunk("LIST", "xyz")
                .Bytes());
    }

    void Animations()
    {
        Seed("m5k", "sample", SampleM5k().Bytes());
        Seed("m5k", "header-only", HeaderOnlyM5k().Bytes());
    }

    void Movies()
    {
        Seed("movie", "sample", SampleMovie(false));
        Seed("movie", "sample-compressed", SampleMovie(true));
        Seed("movie", "clip", ClipMovie(3, 4, { 3 }, { 1 }));
        Seed("movie", "morph-jpeg", MorphAndJpegMovie());
    }

    void OggFiles()
    {
        // Both tones are 300 frames long. The second is stereo and passes a loop value where the
        // first passes an empty string.
        OggTone("mono", 1, 22050, 300, "");
        OggTone("stereo-loop", 2, 44100, 300, "0.001");
    }

private:
    // Exits with status 1, distinct from main's usage status 2. Seeds written before the failure
    // stay in the corpus.
    [[noreturn]] static void Fail(const std::string& problem)
    {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", problem.c_str());
        std::exit(1);
    }

    // The archive is written to a scratch file and then its bytes are copied into the corpus. The
    // writer's error text becomes the failure message.
    void Archive(const Pak::PakSourceFolder& root, const std::string& name, int16_t mode)
    {
        const std::string path = mScratch.File(name + ".qzd");
        std::string error;
        if (!Pak::WritePakArchive(root, path, mode, error))
            Fail(error);
        Seed("archive", name, ReadAll(path));
    }

    // Works like Archive: the tone goes to a scratch file first, and a failed write ends the run.
    void OggTone(const std::string& name, int channels, int rate, int frames, const std::string& loops)
    {
        const std::string path = mScratch.File(name + ".ogg");
        if (!WriteOggTone(path, channels, rate, frames, loops))
            Fail("cannot write the Ogg tone " + name);
        Seed("ogg", name, ReadAll(path));
    }

    // One flags byte, then the main file's length in two bytes, low byte first, then both files
    // back to back. A 300-byte main file gives the length bytes 44 and 1.
    static std::string SaveInput(uint8_t flags, const std::string& main, const std::string& extended)
    {
        std::string input;
        input.push_back(static_cast<char>(flags));
        input.push_back(static_cast<char>(main.size() & 0xFF));
        input.push_back(static_cast<char>(main.size() >> 8));
        return input + main + extended;
    }

    // Copies exactly GetDataLen bytes, so zero bytes inside the serialized data are kept.
    static std::string Saved(const PlayerProfile& profile)
    {
        AppLib::Buffer buffer;
        profile.Serialize(buffer);
        return std::string(
            reinterpret_cast<const char*>(buffer.GetDataPtr()), static_cast<size_t>(buffer.GetDataLen()));
    }

    // Declared before mScratch, so the scratch folder is destroyed first when the writer goes.
    fs::path mCorpus;
    TempDir mScratch;
};

} // namespace

// Returns 2 on a wrong argument count. Otherwise each writer runs in turn, and the first failure
// ends the run through Fail.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    SeedWriter seeds(argv[1]);
    seeds.Archives();
    seeds.XmlFiles();
    seeds.Manifests();
    seeds.LevelsFiles();
    seeds.FontDescriptors();
    seeds.Images();
    seeds.StringsFiles();
    seeds.Settings();
    seeds.ParmsFiles();
    seeds.ProfileBlocks();
    seeds.SaveFiles();
    seeds.WavFiles();
    seeds.OggFiles();
    seeds.Animations();
    seeds.Movies();
    return 0;
}
