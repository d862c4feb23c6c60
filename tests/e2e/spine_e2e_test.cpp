// The real program from start-up to its end on the delivered data: banner, introduction,
// run options, species listing, and every way the run ends with its exit status.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "datafiles/lsvarno_fixture.h"
#include "e2e/e2e_harness.h"

namespace varno::test {
namespace {

// Record n (1-based) of a delivered data file.
std::string dataLine(const std::string& file, int n) {
  std::istringstream in(readFile(dataDir() + "/" + file));
  std::string line;
  for (int i = 0; i < n && std::getline(in, line); ++i) {
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Keys from the start to the species list question: banner pause, no cautions, Z.
const char kToSpeciesQuestion[] = "\nn\nz\n";

TEST(SpineE2E, BannerShowsTheTitleOfTheDataFileThenTheIntroductionAndOptions) {
  E2E e;
  RunResult r = e.run(kToSpeciesQuestion);
  EXPECT_EQ(r.status, 2);
  std::string title = dataLine("LSVARNO.DAT", 4).substr(0, 75);
  title.resize(75, ' ');
  // The title line of the box: border, one blank, 75 characters of the title, border.
  EXPECT_NE(r.screen.find("\n\u2551 " + title + "\u2551\n"), std::string::npos);
  EXPECT_NE(r.screen.find("\n\u2554"), std::string::npos);
  EXPECT_NE(r.screen.find("\nPress <ENTER> to continue:"), std::string::npos);
  EXPECT_NE(r.screen.find("\nDo you want to see a list of cautions for applying VARNO? (Y/N) "),
            std::string::npos);
  EXPECT_NE(r.screen.find("\n    R U N    O P T I O N S\n"), std::string::npos);
  EXPECT_NE(r.screen.find("\nDo you want to see the list of species names & codes? (Y/N) "),
            std::string::npos);
  EXPECT_NE(r.screen.find("END OF KEYBOARD INPUT"), std::string::npos);
}

TEST(SpineE2E, OptionJSetToOneEndsNormally) {
  E2E e;
  std::string before = e.dir.read("RUNOPT.DEF");
  RunResult r = e.run("\nn\nj\n1\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find("Thank you for using VARNO"), std::string::npos);
  EXPECT_NE(r.screen.find("\nVARNO HAS ENDED NORMALLY.\n"), std::string::npos);
  EXPECT_EQ(e.dir.read("RUNOPT.DEF"), before);
}

TEST(SpineE2E, TheSpeciesListingShowsTheDeliveredSpecies) {
  E2E e;
  RunResult r = e.run(std::string(kToSpeciesQuestion) + "y\nn\n\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.screen.find("\nSPECIES CODES ARE:\n"
                          " TARPO NATL NAME          TARPO NATL NAME          TARPO NATL NAME\n"),
            std::string::npos);
  // Quaking aspen: group 25, NATL code 746.
  EXPECT_NE(r.screen.find("   25    746 QUAKING ASP"), std::string::npos);
  EXPECT_NE(r.screen.find("Type tree list file name or \"D\" for directory and press <ENTER>:  "),
            std::string::npos);
}

TEST(SpineE2E, ClosingTheKeyboardAtAnyPromptEndsAtOnceWithStatusTwo) {
  // A dialogue through the cautions, the options menu with a rejected value, the species
  // listing and the tree list prompt; the keyboard is closed after each line in turn.
  const std::vector<std::string> keys = {"", "y", "", "", "a", "0", "", "z", "y", "n", ""};
  for (std::size_t n = 0; n <= keys.size(); ++n) {
    std::string script;
    for (std::size_t i = 0; i < n; ++i) script += keys[i] + "\n";
    E2E e;
    auto t0 = std::chrono::steady_clock::now();
    RunResult r = e.run(script, {}, 10);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(r.status, 2) << "after " << n << " lines";
    EXPECT_LT(secs, 1.0) << "after " << n << " lines";
    EXPECT_NE(r.screen.find("END OF KEYBOARD INPUT"), std::string::npos) << n;
  }
}

TEST(SpineE2E, ADataFileWrittenBySomeoneElseLoadsAndShowsItsTitle) {
  E2E e(std::vector<std::string>{"RUNOPT.DEF", "ECON.DEF"});
  Fixture f;
  f.sec[2] = {"Jack pine barrens, district office copy"};
  f.sec[49] = {" Our own introduction.", "END"};
  e.dir.write("LSVARNO.DAT", f.text());
  RunResult r = e.run("\nn\n");
  EXPECT_EQ(r.status, 2);
  std::string title = "Jack pine barrens, district office copy";
  title.resize(75, ' ');
  EXPECT_NE(r.screen.find("\n\u2551 " + title + "\u2551\n"), std::string::npos);
  EXPECT_NE(r.screen.find("\nOur own introduction.\nDo you want to see a list of cautions"),
            std::string::npos);
  EXPECT_NE(r.screen.find("R U N    O P T I O N S"), std::string::npos);
}

TEST(SpineE2E, AMissingDataFileStopsWithItsMessage) {
  E2E e(std::vector<std::string>{"RUNOPT.DEF", "ECON.DEF"});
  RunResult r = e.run("\n");
  EXPECT_EQ(r.status, 1);
  // The program's own message, then where the delivered files are.
  EXPECT_EQ(r.screen,
            "\nERROR OPENING \"LSVARNO.DAT\".  IOSTAT=    2.  PROGRAM ENDS.\n"
            "The delivered data files are in " +
                dataDir() + ";\n\"varno --init\" copies them here.\n");
}

TEST(SpineE2E, APrinterThatCannotBeOpenedStopsNamingThePath) {
  E2E e;
  RunResult r = e.run("\n", {"--printer", "/nonexistent-folder/lp0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.screen.find("\nERROR OPENING \"/nonexistent-folder/lp0\".  IOSTAT=    2.  PROGRAM "
                          "ENDS."),
            std::string::npos);
}

TEST(SpineE2E, PrintingSendsTheBannerAndRunCommentsToThePrinter) {
  E2E e;
  // Banner, no cautions, G (printer) = 1, Z, top-of-page note, comments, no species list.
  RunResult r = e.run("\nn\ng\n1\nz\n\ny\nFirst comment\n  second\n\nn\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.printer.find("\r\n\u2554"), std::string::npos);
  EXPECT_NE(r.printer.find("\r\nFirst comment\r\n  second"), std::string::npos);
  EXPECT_NE(r.screen.find("\n\nEnter a line of comment (up to 78 chars) and press <ENTER>.\n"
                          "Press <ENTER> again when you are done:"),
            std::string::npos);
}

TEST(SpineE2E, HelpAndVersionAnswerWithoutADialogue) {
  E2E e;
  RunResult h = e.run("", {"--help"});
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.screen.find("--printer PATH"), std::string::npos);
  RunResult v = e.run("", {"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.screen.rfind("VARNO ", 0), 0u);
}

}  // namespace
}  // namespace varno::test
