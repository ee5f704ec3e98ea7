# Wraps the guide's HTML body, as markdown_py writes it, into a whole page:
# cmake -DBODY=body.html -DOUTPUT=page.html -P GuidePage.cmake
# The page's title is the text of the body's first heading; a link to another
# guide (NAME.md) leads to its page (NAME.html).
file(READ ${BODY} body)
string(REGEX REPLACE "href=\"([^\":/]+)\\.md\"" "href=\"\\1.html\"" body "${body}")
string(REGEX MATCH "<h1>([^<]*)</h1>" heading "${body}")
set(title "${CMAKE_MATCH_1}")
file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"ru\">
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>
body { max-width: 50em; margin: 1em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.4; }
table { border-collapse: collapse; }
th, td { border: 1px solid #999; padding: 0.2em 0.5em; vertical-align: top; }
pre { background: #f4f4f4; padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
${body}
</body>
</html>
")
