/*
 * Runs the quiz-file program as a child process and compares its exit status, its two output
 * streams and the files it leaves. Findings about a file's content go to standard output;
 * failures, and notes of what was checked or written, go to standard error. The status is 0
 * without errors, even with warnings, 1 for errors in the content, and 2 for a refused command or
 * a file that cannot be read or written. quizFile() waits for the program and returns an Outcome,
 * while StartedQuizFile lets a test act on it as it runs. strayFiles() then shows whether
 * something unexpected was left.
 */
#include "JpegSamples.h"
#include "QuizFileRun.h"
#include "ScratchFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

// The real quiz-file program, run in the test's folder.
namespace {

// Follows links, so a link whose target is gone counts as not there.
bool exists(const std::string &name) { return std::filesystem::exists(name); }

// Names in the folder other than those the test made: temporary files left behind.
std::vector<std::string> strayFiles(const std::vector<std::string> &made) {
    // Looks at the top level only: a folder is listed by its own name and what is inside it is not
    // seen. Names in made need not exist, so a file that was never written must be checked
    // separately.
    std::vector<std::string> stray;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (std::find(made.begin(), made.end(), name) == made.end())
            stray.push_back(name);
    }
    return stray;
}

// A command refused as a whole: status 2, nothing on standard output and
// the reason on standard error.
void expectRefused(const QStringList &arguments, const std::string &err) {
    // err is the complete text expected, with its line end, so an additional message fails the
    // test too.
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Outcome run = quizFile(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, err);
}

// The real program started in the test's folder without waiting for it, its
// standard output dropped and its standard error kept for finish().
class StartedQuizFile {
  public:
    // dataLimit bounds the program's memory (RLIMIT_DATA), in bytes.
    explicit StartedQuizFile(const std::vector<std::string> &arguments,
                             rlim_t dataLimit = RLIM_INFINITY) {
        // Both ends of the pipe close when the program is executed, but the copy that dup2() makes
        // as standard error stays open. The parent closes its own write end after the fork;
        // otherwise read() in finish() would never come to the end of the file.
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Signals such as SIGQUIT can leave a core file in the folder, which strayFiles()
            // would report as left by the program.
            const rlimit noCore = {0, 0};
            // Set in the child, so the limit passes on to the program through execv() and the test
            // process keeps its own.
            const rlimit data = {dataLimit, dataLimit};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_DATA, &data);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            // execv() takes the program's name first and a null pointer last. The pointers refer
            // to the strings in arguments, which live until the process is replaced. Status 127 is
            // reached only if execv() fails.
            std::vector<char *> argv{const_cast<char *>(QUIZ_FILE)};
            for (const std::string &argument : arguments)
                argv.push_back(const_cast<char *>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(QUIZ_FILE, argv.data());
            ::_exit(127);
        }
        ::close(err[1]);
        err_ = err[0];
    }
    ~StartedQuizFile() {
        // Reached with a running program when an ASSERT leaves the test early: the program is
        // killed and waited for, so it neither goes on writing in the folder nor stays as a
        // zombie. The test on pid_ matters, because kill() with -1 signals every process that the
        // user may signal.
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            finish();
        }
        if (err_ >= 0)
            ::close(err_);
    }
    // A copy would kill and wait for the same process and close the same descriptor a second time.
    StartedQuizFile(const StartedQuizFile &) = delete;
    StartedQuizFile &operator=(const StartedQuizFile &) = delete;

    pid_t pid() const { return pid_; }
    // Asks without waiting. The call that finds the program ended also collects its status, which
    // the system gives out only once, so ended_ and status_ keep the result for finish().
    bool hasEnded() {
        if (!ended_)
            ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
        return ended_;
    }
    // Waits for the program to end: its wait status.
    int finish() {
        // The program is waited for first and its messages are read afterwards, so this relies on
        // them fitting into the pipe. The result is a raw wait status, to be taken apart with
        // WIFEXITED, WTERMSIG and the like.
        if (!ended_)
            ended_ = ::waitpid(pid_, &status_, 0) == pid_;
        char chunk[4096];
        ssize_t got;
        while ((got = ::read(err_, chunk, sizeof chunk)) > 0)
            errText_.append(chunk, static_cast<std::size_t>(got));
        return status_;
    }
    // Empty until finish() has read the pipe.
    const std::string &err() const { return errText_; }

  private:
    pid_t pid_ = -1;
    int err_ = -1;
    // Set once the process has been waited for. Its number may then belong to another process and
    // must not be signalled.
    bool ended_ = false;
    int status_ = 0;
    std::string errText_;
};

// Whether the program has a file open for writing in the current folder: the
// file it writes, named or not.
bool isWritingHere(pid_t pid) {
    // The slash at the end keeps a neighbouring folder whose name merely begins the same from
    // matching.
    const std::string here = std::filesystem::current_path().string() + "/";
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    // The program may end during the search. Opening its folder in /proc or reading a link then
    // gives an error code, not an exception.
    std::error_code error;
    for (const auto &fd : std::filesystem::directory_iterator(fds, error)) {
        const std::string info =
            "/proc/" + std::to_string(pid) + "/fdinfo/" + fd.path().filename().string();
        // The line "flags:" in fdinfo holds the flags the file was opened with, written in octal.
        std::ifstream flags(info);
        std::string word;
        unsigned long octal = 0;
        while (flags >> word)
            if (word == "flags:" && flags >> std::oct >> octal)
                break;
        // On Linux the link of an unnamed file still reads as a path in its folder, a made-up name
        // marked as deleted. Comparing the beginning of the path therefore finds it, where a
        // search of the folder would not.
        const std::string file = std::filesystem::read_symlink(fd.path(), error).string();
        // The question file being read is in the same folder, so the place alone is not enough.
        // O_ACCMODE keeps the access bits: flags of 0100001 leave 1, which is O_WRONLY.
        if (file.rfind(here, 0) == 0 && (octal & O_ACCMODE) != O_RDONLY)
            return true;
    }
    return false;
}

// A question file of count questions in the "1.dat" layout.
std::string manyQuestions(int count) {
    // A question takes five lines and the right answer is always the first option. The number in
    // the text makes each question different.
    std::string text = std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i)
        text += "Question " + std::to_string(i) + "?\r\nyes\r\nno\r\notvet\r\n1\r\n";
    return text;
}

// Follows a mistake in the command line itself. Errors about files come without it.
const std::string kUsageError = "Try 'quiz-file --help' for more information.\n";

// UTF-8 text with LF line ends. The letter B becomes the number 2 in the two samples below, which
// hold the same words in Windows-1251 with CR LF.
const char *const kAiken = "Вопрос?\nA) да\nB) нет\nANSWER: B\n";
// kAiken as a question file of each layout.
const char *const kInformatics = "1\r\n\xc2\xee\xef\xf0\xee\xf1?\r\n\xe4\xe0\r\n\xed\xe5\xf2\r\n"
                                 "otvet\r\n2\r\n";
// Differs from kInformatics only in its first line, where a blank and the question follow the
// count.
const char *const kRussian = "1 \xc2\xee\xef\xf0\xee\xf1?\r\n\xe4\xe0\r\n\xed\xe5\xf2\r\n"
                             "otvet\r\n2\r\n";

// command INPUT 1.dat leaves an existing 1.dat as it is, with status 2; with
// --force it writes the Informatics sample there.
void expectReplacedOnlyWithForce(ScratchFiles &files, const QString &command,
                                 const QString &input) {
    // input must hold the same question as kAiken, in a form that command reads, since the result
    // is compared with kInformatics. On success 1.dat is left holding that sample, and a caller
    // may go on with it.
    files.write("1.dat", "kept\n");
    const Outcome refused = quizFile({command, input, "1.dat"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "quiz-file: 1.dat: the file exists: give --force to replace it\n");
    EXPECT_EQ(contentOf("1.dat"), "kept\n");
    EXPECT_EQ(quizFile({command, "--force", input, "1.dat"}).exitCode, 0);
    EXPECT_EQ(contentOf("1.dat"), kInformatics);
}

class QuizFileCommandTest : public testing::Test {
  protected:
    ScratchFiles files;
};

TEST_F(QuizFileCommandTest, HelpPrintsTheUsageAndExits0) {
    // Help comes before the other checks of the command line: "lint" is no command, yet with
    // --help it prints the usage and exits with 0.
    for (const QStringList &arguments :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"check", "--help"},
          QStringList{"import", "-h"}, QStringList{"lint", "--help"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = quizFile(arguments);
        EXPECT_EQ(run.exitCode, 0);
        // rfind() from position 0 can match only at the start, so this tests how the text begins
        // and leaves the rest open.
        EXPECT_EQ(run.out.rfind("Usage: quiz-file check [--as 1.dat|02.dat] FILE...\n", 0), 0u);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(QuizFileCommandTest, VersionPrintsTheProjectsVersionAndExits0) {
    for (const QStringList &arguments :
         {QStringList{"--version"}, QStringList{"check", "--version"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = quizFile(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "quiz-file (quiz) " PROJECT_VERSION "\n");
        EXPECT_EQ(run.err, "");
    }
    // After "--" nothing is an option, so --version is taken as a file's name and looked for. --as
    // is needed because that name tells no layout.
    EXPECT_EQ(quizFile({"check", "--as", "1.dat", "--", "--version"}).err,
              "quiz-file: --version: File not found\n");
}

TEST_F(QuizFileCommandTest, WrongCommandLineExits2WithWhatIsWrong) {
    struct Case {
        QStringList arguments;
        const char *message;
    };
    // An option is known only to the commands that use it: --force is refused for check, and
    // --replace, which import and recode take, is refused for export and check. A missing value of
    // --as gets the same message as a wrong one.
    const Case cases[] = {
        {{}, "no command given"},
        {{"lint", "1.dat"}, "unknown command 'lint'"},
        {{"check"}, "check needs a FILE"},
        {{"check", "--force", "1.dat"}, "unknown option '--force' for check"},
        {{"check", "-x", "1.dat"}, "unknown option '-x' for check"},
        {{"check", "--as", "3.dat", "1.dat"}, "--as takes 1.dat or 02.dat"},
        {{"check", "1.dat", "--as"}, "--as takes 1.dat or 02.dat"},
        {{"import", "in.txt"}, "import needs AIKEN and OUT"},
        {{"export", "1.dat", "a.txt", "b.txt"}, "export needs FILE and AIKEN"},
        {{"recode", "in.dat"}, "recode needs IN and OUT"},
        {{"export", "--replace", "1.dat", "a.txt"}, "unknown option '--replace' for export"},
        {{"check", "--replace", "1.dat"}, "unknown option '--replace' for check"},
    };
    for (const Case &c : cases)
        expectRefused(c.arguments, std::string("quiz-file: ") + c.message + "\n" + kUsageError);
}

TEST_F(QuizFileCommandTest, CheckExitsByWhatItFinds) {
    files.write("1.dat", "1\nQ\na\nb\notvet\n2\n");
    files.write("02.dat", "1 Q\na\notvet\n1\n");
    files.makeFolder("sub");
    // The answer is the sixth line, after the count, the question, two options and "otvet", hence
    // the 6 in the message below. It is graded as text, so "02" is not "2".
    files.write("sub/1.dat", "1\nQ\na\nb\notvet\n02\n");
    files.write("sub/02.dat", "2 Q1\na\nb\notvet\n1\nQ2\nc\nd\notvet\n2\n");
    struct Case {
        QStringList arguments;
        int status;
        const char *out;
        const char *err;
    };
    // A warning alone keeps the status at 0; an error makes it 1. The note "nothing found" goes to
    // standard error, and only for a file without findings, so standard output holds nothing but
    // findings. The last row reads a file of the 1.dat layout as 02.dat, with "--" ending the
    // options before the name.
    const Case cases[] = {
        {{"check", "1.dat"}, 0, "", "1.dat: checked, nothing found: the quiz asks 1 question\n"},
        {{"check", "sub/02.dat"},
         0,
         "",
         "sub/02.dat: checked, nothing found: the quiz asks 2 questions\n"},
        {{"check", "02.dat"}, 0, "02.dat:1: warning: this question has only one option\n", ""},
        {{"check", "sub/1.dat", "02.dat"},
         1,
         "sub/1.dat:6: error: the answer \"02\" is never graded right: write it as \"2\", with no "
         "blanks, sign or zeros\n02.dat:1: warning: this question has only one option\n",
         ""},
        {{"check", "--as", "02.dat", "--", "1.dat"},
         1,
         "1.dat:1: error: in \"02.dat\" the first question's text must follow the count on its "
         "line: the quiz shows an empty question and takes the next line as its first option\n",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = quizFile(c.arguments);
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// A file that cannot be read gives 2 whatever comes before or after it.
TEST_F(QuizFileCommandTest, StatusOfAFileThatCannotBeReadOutweighsErrors) {
    files.write("1.dat", "1\nQ\na\nb\notvet\n02\n");
    // Both orders are needed: a status taken from the last file would give 1 in the first run, and
    // one taken from the first file would give 1 in the second.
    for (const QStringList &arguments :
         {QStringList{"check", "--as=1.dat", "missing.dat", "1.dat"},
          QStringList{"check", "--as=1.dat", "1.dat", "missing.dat"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = quizFile(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "1.dat:6: error: the answer \"02\" is never graded right: write it as "
                           "\"2\", with no blanks, sign or zeros\n");
        EXPECT_EQ(run.err, "quiz-file: missing.dat: File not found\n");
    }
}

TEST_F(QuizFileCommandTest, MisnamedFileIsCheckedInItsLayoutAndToldItsName) {
    const std::string russian = "1 Q\na\nb\notvet\n2\n";
    struct Case {
        const char *name;
        const char *meant;
    };
    // Letter case, a further ".txt" and a lost zero do not hide which layout is meant. The file
    // itself has no mistakes, so the name is the only finding, and it is an error: the status is
    // 1.
    const Case cases[] = {
        {"02.DAT", "02.dat"},
        {"02.dat.txt", "02.dat"},
        {"2.dat", "02.dat"},
        {"2.Dat.TXT", "02.dat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        files.write(c.name, russian);
        const Outcome run = quizFile({"check", c.name});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, std::string(c.name) +
                               ": error: the quiz opens only a file named exactly \"" + c.meant +
                               "\" and shows \"File not found.\" without it: rename this file to "
                               "\"" +
                               c.meant + "\"\n");
        EXPECT_EQ(run.err, "");
    }
    // Read in the other layout, the same file would have an empty first question.
    files.write("01.dat", russian);
    EXPECT_EQ(quizFile({"check", "01.dat"}).out,
              "01.dat: error: the quiz opens only a file named exactly \"1.dat\" and shows \"File "
              "not found.\" without it: rename this file to \"1.dat\"\n"
              "01.dat:2: warning: this question has only one option\n"
              "01.dat:5: error: the answer \"2\" must be the number of the right option, from 1 "
              "to 1\n");
}

TEST_F(QuizFileCommandTest, FolderIsCheckedAsTheQuizSeesIt) {
    files.makeFolder("both");
    files.write("both/1.dat", "1\nQ\na\nb\notvet\n1\n");
    files.write("both/02.dat", "1 Q\na\nb\notvet\n2\n");
    // A name that has nothing to do with a question file is passed over: the expected output does
    // not mention it.
    files.write("both/notes.txt", "not a question file\n");
    files.makeFolder("misnamed");
    files.write("misnamed/1.DAT", "1\nQ\na\nb\notvet\n1\n");
    files.write("misnamed/02.dat", "1 Q\na\nb\notvet\n2\n");
    // Here the right name exists as well, so the advice to rename, given for 1.DAT, would not fit;
    // the message says that this copy is never opened.
    files.write("misnamed/02.dat.txt", "1 Q\na\nb\notvet\n2\n");
    files.makeFolder("empty");
    files.makeFolder("classroom");
    files.write("classroom/quiz.ini", "[test]\nask_nmae = true\n");
    files.write("classroom/1.dat", "1\nQ\na\nb\notvet\n1\n");
    // The name stands for question 2 of 1.dat, which has only one question. The picture is also
    // empty, but only the number is reported.
    files.write("classroom/1-2.png", "");
    files.write("classroom/02.dat", "1 Q\na\nb\notvet\n2\n");
    struct Case {
        const char *folder;
        int status;
        std::string out;
        std::string err;
    };
    const std::string notFound = ": error: there is no such file: the quiz shows \"File not "
                                 "found.\" when the subject ";
    // The slash after "misnamed" must not show up twice in the names printed. A folder without
    // question files is an error for each subject, not a command that fails, so its status is 1
    // and not 2.
    const Case cases[] = {
        {"both", 0, "",
         "both/1.dat: checked, nothing found: the quiz asks 1 question\n"
         "both/02.dat: checked, nothing found: the quiz asks 1 question\n"},
        {"misnamed/", 1,
         "misnamed/1.DAT: error: the quiz opens only a file named exactly \"1.dat\" and shows "
         "\"File not found.\" without it: rename this file to \"1.dat\"\n"
         "misnamed/02.dat.txt: error: the quiz never opens this file: it opens \"02.dat\", which "
         "is beside it\n",
         "misnamed/02.dat: checked, nothing found: the quiz asks 1 question\n"},
        {"classroom", 1,
         "classroom/quiz.ini:2: error: unknown key \"ask_nmae\"\n"
         "classroom/1-2.png: warning: the picture names question 2, but the quiz asks 1 "
         "questions of 1.dat\n",
         "classroom/02.dat: checked, nothing found: the quiz asks 1 question\n"},
        {"empty", 1,
         "empty/1.dat" + notFound + "\"Информатика\" is chosen\n" + "empty/02.dat" + notFound +
             "\"русский язык\" is chosen\n",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const Outcome run = quizFile({"check", c.folder});
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

std::string picture(int width, int height, const char *format, bool progressive = false) {
    QImage image(width, height, QImage::Format_RGB32);
    // The colours follow from the position, so the picture is the same on each run: the pixel at x
    // 2, y 1 is red 14, green 13, blue 3.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    // The conversion goes by length, so the zero bytes inside the encoded picture are kept.
    return bytes.toStdString();
}

TEST_F(QuizFileCommandTest, CheckDecodesEachPictureAndWarnsOfThoseTheQuizWillNotShowWhole) {
    std::string questions = "6\n";
    for (const char *question : {"Q1", "Q2", "Q3", "Q4", "Q5", "Q6"})
        questions += std::string(question) + "\na\nb\notvet\n1\n";
    files.write("1.dat", questions);
    const std::string progressive = picture(64, 64, "JPG", true);
    const std::string png = picture(32, 16, "PNG");
    files.write("1-1.png", png);
    // Only the size in the header is raised: 8192 * 8192 = 67108864 pixels, above the limit of 40
    // million, while the file stays small.
    Bytes huge = encodeJpeg(16, 16, {90, 120, 200});
    setFrameSize(huge, 8192, 8192);
    files.write("1-2.jpg", std::string(huge.begin(), huge.end()));
    // A progressive JPEG holds the whole picture in several passes, so two thirds of the file can
    // still be shown in part, unlike the PNG cut below.
    files.write("1-3.jpg", progressive.substr(0, progressive.size() * 2 / 3));
    // The closing chunk of a PNG takes 12 bytes, so a cut of 30 reaches into what stands before
    // it.
    files.write("1-4.png", png.substr(0, png.size() - 30));
    files.write("1-5.jpg", picture(40, 30, "JPG"));
    // Only the two whole pictures get a description, and they are expected to give no output. The
    // others have none, and yet the one warning for each is about the picture itself.
    for (const char *description : {"1-1.txt", "1-5.txt"})
        files.write(description, "Узор из цветных точек.\n");
    // Progressive at full colour resolution: 6 bytes a pixel, 216 MB.
    Bytes large = encodeJpeg(16, 16, {90, 120, 200}, false, true, true);
    // 6000 * 6000 is 36 million pixels, below the limit of 40 million, so it is the memory needed
    // that rules this picture out. 0xC2 marks a progressive frame in a JPEG.
    setFrameSize(large, 6000, 6000, 0xC2);
    files.write("1-6.jpg", std::string(large.begin(), large.end()));
    const Outcome run = quizFile({"check", "1.dat"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "1-2.jpg: warning: the picture is 8192 x 8192 pixels, more than the 40 million that "
              "the quiz shows: the quiz will not show it\n"
              "1-3.jpg: warning: the picture is damaged or cut short (Premature end of JPEG "
              "file): the quiz shows only part of it\n"
              "1-4.png: warning: the quiz cannot read the picture: the file ends early\n"
              "1-6.jpg: warning: the picture needs more than 128 MB to decode (a large "
              "progressive JPEG): the quiz will not show it\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(QuizFileCommandTest, CheckWarnsOfAPictureThatAScreenReaderHasNoDescriptionOf) {
    files.write("1.dat", "3\nQ1\na\nb\notvet\n1\nQ2\na\nb\notvet\n2\nQ3\na\nb\notvet\n2\n");
    files.write("1-1.png", picture(32, 16, "PNG"));
    files.write("1-1.txt", "Три круга:\n  красный, зелёный, синий.\n");
    files.write("1-2.jpg", picture(40, 30, "JPG"));
    // Blanks and line ends alone count as no description. The text for 1-1 above has two lines and
    // is accepted.
    files.write("1-2.txt", " \n\n");
    files.write("1-3.png", picture(32, 16, "PNG"));
    // A pipe of the name is no description, and nothing waits on it.
    ASSERT_EQ(::mkfifo("1-3.txt", 0600), 0);
    const std::string noDescription = ": warning: the picture has no description, so a screen "
                                      "reader says only that there is a picture: describe it in "
                                      "one paragraph in ";
    const Outcome run = quizFile({"check", "1.dat"});
    ::unlink("1-3.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "1-2.jpg" + noDescription + "1-2.txt\n" + "1-3.png" + noDescription + "1-3.txt\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(QuizFileCommandTest, FileThatCannotBeReadExits2AndTheOthersAreStillChecked) {
    files.write("02.dat", "1 Q\na\notvet\n1\n");
    // The readable file stands between two that are missing, so the check has to go on after the
    // first failure and report the second as well.
    const Outcome run = quizFile({"check", "--as=02.dat", "missing.dat", "02.dat", "gone.dat"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "02.dat:1: warning: this question has only one option\n");
    EXPECT_EQ(run.err, "quiz-file: missing.dat: File not found\n"
                       "quiz-file: gone.dat: File not found\n");
}

TEST_F(QuizFileCommandTest, OtherNamesNeedTheLayout) {
    files.write("bank.txt", "1\nQ\na\nb\notvet\n2\n");
    const Outcome run = quizFile({"check", "bank.txt"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err,
        "quiz-file: bank.txt: the name tells neither layout: give --as 1.dat or --as 02.dat\n");
    EXPECT_EQ(quizFile({"check", "--as", "1.dat", "bank.txt"}).exitCode, 0);
    // For import the name of the output has to tell the layout, for export that of the input. In
    // both commands the Aiken file may have any name.
    EXPECT_EQ(quizFile({"import", "bank.txt", "out.txt"}).exitCode, 2);
    EXPECT_EQ(quizFile({"export", "bank.txt", "out.txt"}).exitCode, 2);
    EXPECT_FALSE(exists("out.txt"));
}

TEST_F(QuizFileCommandTest, ImportWritesEachLayoutAndReplacesOnlyWithForce) {
    files.write("in.txt", kAiken);
    // The program makes these files, not the test, so files is told of their names beforehand.
    files.track("1.dat");
    files.track("02.dat");
    files.track("bank.dat");
    // The program inherits the mask, so it is set to a known value for this run and put back at
    // once. A new file then gets 0666 without 022, which is 0644: the four permissions tested
    // below.
    const mode_t mask = ::umask(022);
    const Outcome written = quizFile({"import", "in.txt", "1.dat"});
    ::umask(mask);
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, "1.dat: written: 1 question\n");
    EXPECT_EQ(contentOf("1.dat"), kInformatics);
    EXPECT_EQ(std::filesystem::status("1.dat").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    ASSERT_EQ(quizFile({"import", "in.txt", "02.dat"}).exitCode, 0);
    EXPECT_EQ(contentOf("02.dat"), kRussian);
    // --as names the layout where the output's name, bank.dat, does not.
    ASSERT_EQ(quizFile({"import", "--as", "02.dat", "in.txt", "bank.dat"}).exitCode, 0);
    EXPECT_EQ(contentOf("bank.dat"), kRussian);

    expectReplacedOnlyWithForce(files, "import", "in.txt");
    EXPECT_EQ(strayFiles({"in.txt", "1.dat", "02.dat", "bank.dat"}), std::vector<std::string>{});
}

TEST_F(QuizFileCommandTest, ImportWithAnyErrorWritesNothing) {
    // Two mistakes of different kinds, far apart, to show that import goes on after the first and
    // reports both. The place is line and column, counted in characters: the C is the ninth in
    // "ANSWER: C", the ä the fourth in its line.
    files.write("in.txt", "Вопрос?\nA) да\nB) нет\nANSWER: C\nQ2\nA) ä\nB) b\nANSWER: A\n");
    const Outcome run = quizFile({"import", "in.txt", "1.dat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "in.txt:4:9: error: the answer C names no option: the question has options A "
              "to B\nin.txt:6:4: error: U+00E4 ä has no Windows-1251 form\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(exists("1.dat"));
    EXPECT_EQ(strayFiles({"in.txt"}), std::vector<std::string>{});
}

TEST_F(QuizFileCommandTest, FilesThatCannotBeReadOrWrittenExit2) {
    files.write("in.txt", kAiken);
    files.write("1.dat", kInformatics);
    files.makeFolder("folder");
    files.makeFifo("fifo");
    struct Case {
        QStringList arguments;
        const char *err;
    };
    // A missing question file is reported in the quiz's words, "File not found", and a missing
    // Aiken file in the system's. The FIFO has to be refused without being opened for a normal
    // read, which would wait for a writer.
    const Case cases[] = {
        {{"import", "none.txt", "02.dat"}, "quiz-file: none.txt: No such file or directory\n"},
        {{"import", "folder", "02.dat"}, "quiz-file: folder: Is a directory\n"},
        {{"import", "fifo", "02.dat"}, "quiz-file: fifo: not a regular file\n"},
        {{"import", "in.txt", "nofolder/1.dat"},
         "quiz-file: nofolder/1.dat: No such file or directory\n"},
        {{"export", "02.dat", "out.txt"}, "quiz-file: 02.dat: File not found\n"},
        {{"export", "1.dat", "nofolder/out.txt"},
         "quiz-file: nofolder/out.txt: No such file or directory\n"},
    };
    for (const Case &c : cases)
        expectRefused(c.arguments, c.err);
    EXPECT_EQ(strayFiles({"in.txt", "1.dat", "folder", "fifo"}), std::vector<std::string>{});
}

TEST_F(QuizFileCommandTest, ExportThenImportGivesTheSameQuestionFile) {
    for (const char *sample : {"1.dat", "02.dat"}) {
        SCOPED_TRACE(sample);
        files.write(sample, contentOf(std::string(SAMPLES_DIR "/") + sample));
        files.track("bank.txt");
        files.track("again.dat");
        const Outcome exported = quizFile({"export", sample, "bank.txt"});
        ASSERT_EQ(exported.exitCode, 0);
        const std::string aiken = contentOf("bank.txt");
        EXPECT_EQ(aiken.find('\r'), std::string::npos);
        EXPECT_NE(aiken.find("\nA) "), std::string::npos);
        EXPECT_NE(aiken.find("\nANSWER: "), std::string::npos);
        // "again.dat" tells no layout, so the sample's own name is passed as the value of --as.
        const Outcome imported = quizFile({"import", "--as", sample, "bank.txt", "again.dat"});
        ASSERT_EQ(imported.exitCode, 0) << imported.out;
        // Compared byte for byte, so the encoding, the line ends and the answers must all survive
        // the way through Aiken.
        EXPECT_EQ(contentOf("again.dat"), contentOf(sample));
        // Each says what it wrote: as many questions one way as the other.
        EXPECT_EQ(exported.err.rfind("bank.txt: written: ", 0), 0u) << exported.err;
        // The two notes differ only in the file's name at the front. Cutting it off leaves ":
        // written: " and the number of questions.
        EXPECT_EQ(exported.err.substr(std::strlen("bank.txt")),
                  imported.err.substr(std::strlen("again.dat")));
        EXPECT_EQ(quizFile({"check", "--as", sample, "again.dat"}).out, "");

        const Outcome refused = quizFile({"export", sample, "bank.txt"});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err,
                  "quiz-file: bank.txt: the file exists: give --force to replace it\n");
        EXPECT_EQ(quizFile({"export", "--force", sample, "bank.txt"}).exitCode, 0);
        EXPECT_EQ(contentOf("bank.txt"), aiken);
        // Both files must go before the next sample, or its export and import would be refused
        // because the files exist.
        std::filesystem::remove("bank.txt");
        std::filesystem::remove("again.dat");
    }
}

TEST_F(QuizFileCommandTest, ExportWithAnyErrorWritesNothing) {
    files.write("1.dat", "2\nQ1\na\nb\notvet\n1\nQ2\nc\notvet\n1\n");
    const Outcome run = quizFile({"export", "1.dat", "bank.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "1.dat:7: error: this question has only one option\n");
    EXPECT_FALSE(exists("bank.txt"));
    EXPECT_EQ(strayFiles({"1.dat"}), std::vector<std::string>{});
}

TEST_F(QuizFileCommandTest, FileThatCannotBeReadMakesTheStatus2WhereverItStands) {
    files.makeFolder("wrong");
    files.write("wrong/1.dat", "1\nQ\na\nb\notvet\n02\n");
    // The names end in 1.dat, so the layout is known without --as although they are in folders. As
    // the folder "missing" does not exist either, the message is "Invalid filename" and not "File
    // not found".
    const QStringList cases[] = {
        {"check", "missing/1.dat", "wrong/1.dat"},
        {"check", "wrong/1.dat", "missing/1.dat"},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome run = quizFile(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.out.find("wrong/1.dat:6: error: "), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "quiz-file: missing/1.dat: Invalid filename\n");
    }
}

TEST_F(QuizFileCommandTest, OutputThatIsTheInputOrNoRegularFileIsRefusedEvenWithForce) {
    files.write("1.dat", kInformatics);
    files.write("in.txt", kAiken);
    files.track("hard.txt");
    // A hard link is another name for the same file, so comparing names would not find it. Writing
    // there would destroy the input.
    ASSERT_EQ(::link("1.dat", "hard.txt"), 0);
    files.makeSymlink("link.txt", "1.dat");
    files.makeFifo("fifo");
    files.makeFolder("folder");
    const std::string sameAs1 = ": this is the same file as 1.dat: give another name to write to\n";
    const std::string notRegular = ": this is not a regular file: give another name to write to\n";
    struct Case {
        QStringList arguments;
        std::string err;
    };
    // --force allows replacing a regular file, but lifts neither of these two rules. For results
    // the output is the file given to --csv and the folder is the input.
    const Case cases[] = {
        {{"export", "1.dat", "1.dat"}, "quiz-file: 1.dat" + sameAs1},
        {{"export", "--force", "1.dat", "1.dat"}, "quiz-file: 1.dat" + sameAs1},
        {{"export", "--force", "1.dat", "./hard.txt"}, "quiz-file: ./hard.txt" + sameAs1},
        {{"export", "--force", "1.dat", "link.txt"}, "quiz-file: link.txt" + sameAs1},
        {{"import", "--force", "--as", "1.dat", "in.txt", "in.txt"},
         "quiz-file: in.txt: this is the same file as in.txt: give another name to write to\n"},
        {{"export", "1.dat", "fifo"}, "quiz-file: fifo" + notRegular},
        {{"export", "--force", "1.dat", "fifo"}, "quiz-file: fifo" + notRegular},
        {{"import", "--force", "--as", "1.dat", "in.txt", "folder"},
         "quiz-file: folder" + notRegular},
        {{"export", "--force", "1.dat", "/dev/null"}, "quiz-file: /dev/null" + notRegular},
        {{"results", "--force", "--csv", "fifo", "folder"}, "quiz-file: fifo" + notRegular},
    };
    for (const Case &c : cases)
        expectRefused(c.arguments, c.err);
    // A refusal must also come before the output is touched: the inputs keep their content, and
    // the FIFO has not been replaced by a regular file.
    EXPECT_EQ(contentOf("1.dat"), kInformatics);
    EXPECT_EQ(contentOf("in.txt"), kAiken);
    EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
    EXPECT_EQ(strayFiles({"1.dat", "in.txt", "hard.txt", "link.txt", "fifo", "folder"}),
              std::vector<std::string>{});
}

TEST_F(QuizFileCommandTest, ReplacedFileKeepsItsModeAndAccessListAndALinkStaysALink) {
    files.write("1.dat", kInformatics);
    files.write("bank.txt", "old\n");
    ASSERT_EQ(::chmod("bank.txt", 0640), 0);
    // With an access list the group bits of the mode show the list's mask. The new entry allows
    // rw, so the mode goes from 0640 to 0660, and it is this value that must be kept.
    ASSERT_EQ(std::system("setfacl -m u:4242:rw bank.txt"), 0) << "setfacl (package acl)";
    files.makeFolder("sub");
    files.write("sub/real.txt", "old\n");
    files.makeSymlink("link.txt", "sub/real.txt");
    char acl[4096];
    // Reads the list in the form in which the system stores it, so that it can be compared as
    // plain bytes after the export.
    const ssize_t size = ::getxattr("bank.txt", "system.posix_acl_access", acl, sizeof acl);
    ASSERT_GT(size, 0);
    struct stat status;
    ASSERT_EQ(::stat("bank.txt", &status), 0);
    const mode_t mode = status.st_mode; // the group's bits are now the list's mask

    ASSERT_EQ(quizFile({"export", "--force", "1.dat", "bank.txt"}).exitCode, 0);
    ASSERT_EQ(quizFile({"export", "--force", "1.dat", "link.txt"}).exitCode, 0);
    const std::string aiken = kAiken;
    EXPECT_EQ(contentOf("bank.txt"), aiken);
    ASSERT_EQ(::stat("bank.txt", &status), 0);
    EXPECT_EQ(status.st_mode, mode);
    char kept[4096];
    EXPECT_EQ(::getxattr("bank.txt", "system.posix_acl_access", kept, sizeof kept), size);
    EXPECT_EQ(std::string(kept, static_cast<std::size_t>(size)),
              std::string(acl, static_cast<std::size_t>(size)));
    // Moving a new file onto the link's name would replace the link itself. The text has to arrive
    // in the file it points to, in another folder.
    EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
    EXPECT_EQ(contentOf("sub/real.txt"), aiken);
    // This covers the top folder only; a file left inside "sub" would not be listed.
    EXPECT_EQ(strayFiles({"1.dat", "bank.txt", "sub", "link.txt"}), std::vector<std::string>{});
}

// Each signal while a large export is being written, to a new file and over an
// old one with --force: the old file is kept whole and nothing else is left,
// not even after SIGKILL, where the file system has unnamed files.
TEST_F(QuizFileCommandTest, InterruptedExportLeavesNothingBehind) {
    files.write("old.txt", "old\n");
    files.track("bank.txt");
    const int interruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ, SIGPIPE, SIGKILL};
    // About 3.6 MB of questions to begin with. The number is kept from one signal to the next, so
    // once it has been raised the later rounds start with the longer file.
    int questions = 100000;
    for (const int signal : interruptions) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::string("signal ") + std::to_string(signal) +
                         (force ? " over old.txt" : " to bank.txt"));
            const std::vector<std::string> arguments =
                force ? std::vector<std::string>{"export", "--force", "1.dat", "old.txt"}
                      : std::vector<std::string>{"export", "1.dat", "bank.txt"};
            bool killed = false;
            // Until the signal comes while the file is being written: a run that
            // ends first is tried again on a longer file.
            for (int tries = 0; !killed && tries < 6; ++tries) {
                files.write("1.dat", manyQuestions(questions));
                // An earlier try may have run to its end and replaced old.txt or written bank.txt.
                // Both are put back as they were, because without --force an existing bank.txt
                // would make the program refuse at once.
                files.write("old.txt", "old\n");
                std::filesystem::remove("bank.txt");
                StartedQuizFile run(arguments);
                ASSERT_GT(run.pid(), 0);
                // Waits until the output file is open, since a signal sent earlier would find
                // nothing to leave behind. hasEnded() is asked first, so a program that finishes
                // or fails ends the loop too.
                while (!run.hasEnded() && !isWritingHere(run.pid()))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (run.hasEnded()) {
                    questions *= 2;
                    continue;
                }
                ::kill(run.pid(), signal);
                const int status = run.finish();
                // The program must die of the very signal that was sent. If it catches the signal
                // to tidy up, it has to end by that signal afterwards; an exit status does not
                // count as killed.
                killed = WIFSIGNALED(status) && WTERMSIG(status) == signal;
                ASSERT_TRUE(killed || WIFEXITED(status)) << "status " << status;
                EXPECT_EQ(run.err(), "");
            }
            ASSERT_TRUE(killed) << "every run ended before the signal";
            EXPECT_EQ(contentOf("old.txt"), "old\n");
            // Neither bank.txt nor a temporary file may be there.
            EXPECT_EQ(strayFiles({"1.dat", "old.txt"}), std::vector<std::string>{});
        }
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// (The sanitizers' own memory needs more than the bound given here.)
TEST_F(QuizFileCommandTest, OutOfMemoryIsAnErrorThatLeavesNothingBehind) {
    // One line of 64 << 20 = 67108864 characters, twice the 32 << 20 bytes of data that the
    // program is allowed below, so it cannot be held in memory.
    files.write("1.dat", "1\r\n" + std::string(64 << 20, 'Q') + "\r\na\r\nb\r\notvet\r\n1\r\n");
    files.write("in.txt", std::string(64 << 20, 'Q') + "\nA) a\nB) b\nANSWER: A\n");
    files.track("bank.txt");
    files.track("02.dat");
    const std::vector<std::string> cases[] = {
        {"check", "1.dat"},
        {"export", "1.dat", "bank.txt"},
        {"import", "in.txt", "02.dat"},
    };
    for (const std::vector<std::string> &arguments : cases) {
        SCOPED_TRACE(arguments[0]);
        StartedQuizFile run(arguments, 32 << 20);
        const int status = run.finish();
        // The program must end by itself: one that was aborted because it did not handle the
        // failed allocation would show a signal here.
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(run.err(), "quiz-file: out of memory\n");
        EXPECT_EQ(strayFiles({"1.dat", "in.txt"}), std::vector<std::string>{});
    }
}
#endif

// recode: status 0 and the Windows-1251 copy, or 1 and nothing written;
// the target is replaced only with --force.
TEST_F(QuizFileCommandTest, RecodeWritesTheQuizsEncodingOrNothing) {
    files.write("utf8.dat", "\xEF\xBB\xBF"
                            "1\nВопрос?\nда\nнет\notvet\n2\n");
    // Given with its length, 10, because the text contains zero bytes: two for the mark of the
    // byte order and two for each of four characters. The last is U+0416, written as the single
    // byte 0xC6.
    files.write("utf16.dat", std::string("\xFF\xFE"
                                         "1\0\r\0\n\0\x16\x04",
                                         10));
    files.write("times.dat", "1\n2 × 2?\n4\n5\notvet\n1\n");
    files.write("cp1251.dat", kInformatics);
    struct Case {
        QStringList arguments;
        int status;
        const char *out;
        const char *written; // nullptr: nothing
    };
    // A mark at the start is dropped and LF becomes CR LF, but no line end is added where the last
    // line has none. The Windows-1251 sample fails at 2:1 because its first line is plain digits
    // and its first letters do not form UTF-8.
    const Case cases[] = {
        {{"recode", "utf8.dat", "1.dat"}, 0, "", kInformatics},
        {{"recode", "utf16.dat", "1.dat"}, 0, "", "1\r\n\xc6"},
        {{"recode", "times.dat", "1.dat"},
         1,
         "times.dat:2:3: error: U+00D7 × has no Windows-1251 form\n",
         nullptr},
        {{"recode", "--replace", "times.dat", "1.dat"},
         0,
         "times.dat:2:3: warning: U+00D7 × has no Windows-1251 form: written as \"x\"\n",
         "1\r\n2 x 2?\r\n4\r\n5\r\notvet\r\n1\r\n"},
        {{"recode", "cp1251.dat", "1.dat"},
         1,
         "cp1251.dat:2:1: error: the file is not UTF-8 text from here on: is it in Windows-1251 "
         "already?\n",
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        files.track("1.dat");
        const Outcome run = quizFile(c.arguments);
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_EQ(run.out, c.out);
        // The note about the written file appears only if there is one. The findings stay on
        // standard output in both cases.
        EXPECT_EQ(run.err, c.written == nullptr
                               ? ""
                               : "1.dat: written in Windows-1251 with CR LF line ends\n");
        EXPECT_EQ(exists("1.dat"), c.written != nullptr);
        if (c.written != nullptr) {
            EXPECT_EQ(contentOf("1.dat"), c.written);
        }
        EXPECT_EQ(strayFiles({"utf8.dat", "utf16.dat", "times.dat", "cp1251.dat", "1.dat"}),
                  std::vector<std::string>{});
        // The next case writes to the same name without --force and would be refused if the file
        // were still there.
        std::filesystem::remove("1.dat");
    }
    // utf8.dat holds the question of kAiken, as this helper needs. It leaves the recoded file in
    // 1.dat for the check that follows.
    expectReplacedOnlyWithForce(files, "recode", "utf8.dat");
    EXPECT_EQ(quizFile({"check", "1.dat"}).out, "");
}

TEST_F(QuizFileCommandTest, ImportReplacesOnlyWithReplace) {
    // A lone CR ends a line here, and the last line needs no end. The sign × takes two bytes in
    // UTF-8 but counts as one column, so it is reported at 1:3.
    files.write("in.txt", "2 × 2?\rA) 4\rB) 5\rANSWER: A");
    files.track("1.dat");
    const Outcome refused = quizFile({"import", "in.txt", "1.dat"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "in.txt:1:3: error: U+00D7 × has no Windows-1251 form\n");
    EXPECT_FALSE(exists("1.dat"));
    const Outcome replaced = quizFile({"import", "--replace", "in.txt", "1.dat"});
    EXPECT_EQ(replaced.exitCode, 0);
    EXPECT_EQ(replaced.out,
              "in.txt:1:3: warning: U+00D7 × has no Windows-1251 form: written as \"x\"\n");
    EXPECT_EQ(contentOf("1.dat"), "1\r\n2 x 2?\r\n4\r\n5\r\notvet\r\n1\r\n");
}

TEST_F(QuizFileCommandTest, ExportOfUtf8TextIsAnError) {
    files.write("1.dat", "1\nВопрос?\nда\nнет\notvet\n2\n");
    const Outcome run = quizFile({"export", "1.dat", "bank.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.rfind("1.dat:2:1: error: the file is UTF-8 text", 0), 0u);
    EXPECT_FALSE(exists("bank.txt"));
    EXPECT_EQ(strayFiles({"1.dat"}), std::vector<std::string>{});
}

} // namespace
