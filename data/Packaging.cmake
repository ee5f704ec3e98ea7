# The two Debian packages, quiz and adder, one for each install component.
# Written by ./package.sh into dist/ as quiz_VERSION_amd64.deb and
# adder_VERSION_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiz-and-adder)
set(CPACK_PACKAGE_CONTACT
    "Quiz and Adder maintainers <maintainers@users.noreply.c-seed-a8932e9d.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL quiz adder)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the binaries, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins that Qt loads by name, which dpkg-shlibdeps cannot see: the Wayland
# platform, on which the programs start on a desktop with no X server, and the
# SVG icon engine, which draws the windows' icons.
set(program_recommends "qt6-wayland, libqt6svg6")

set(CPACK_DEBIAN_QUIZ_PACKAGE_NAME quiz)
set(CPACK_DEBIAN_QUIZ_PACKAGE_SECTION education)
set(CPACK_DEBIAN_QUIZ_PACKAGE_RECOMMENDS ${program_recommends})
set(CPACK_COMPONENT_QUIZ_DESCRIPTION [[multiple-choice test on school subjects
The quiz shows one question at a time as a group of options, grades each
answer, and after the last question shows the numbers of right and wrong
answers and a grade from 2 to 5. Its questions come from plain text files in
Windows-1251, one for each subject. Sample files for two subjects come with
it, and its menu entry starts the quiz on them.

The quiz-file command checks a question file against what the quiz will do
with it, and converts question banks to and from the Aiken format. The
quiz-teacher window edits and checks the question files, sets up a lesson and
shows its results.

The quiz-server command serves a test over the school network: the students'
computers get only the questions, and the answers, the grading and the
results stay on the server.]])
# quiz-server's store: Qt loads its SQL drivers by name, which dpkg-shlibdeps
# cannot see; SQLite by default, PostgreSQL for a shared store.
set(CPACK_DEBIAN_QUIZ_PACKAGE_DEPENDS libqt6sql6-sqlite)
set(CPACK_DEBIAN_QUIZ_PACKAGE_SUGGESTS libqt6sql6-psql)

set(CPACK_DEBIAN_ADDER_PACKAGE_NAME adder)
set(CPACK_DEBIAN_ADDER_PACKAGE_SECTION math)
set(CPACK_DEBIAN_ADDER_PACKAGE_RECOMMENDS ${program_recommends})
set(CPACK_COMPONENT_ADDER_DESCRIPTION [[adds two numbers with two decimals
A small window with two edit boxes and a button: it adds the two numbers
typed into the boxes and shows the sum with two decimals, or in exponent form
when it is very large. The numbers are read and added in 80-bit extended
precision; a text that is not a number, or a number out of range, gets a
clear error.]])

include(CPack)
