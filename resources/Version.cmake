# The program's product and version information, in one place. CMake turns it into the version
# block compiled into the programs, the addresses the engine writes into its markup, and the
# version resource of Windows builds.
set(TINTWAVE_FILE_VERSION 3.1.1.271)
set(TINTWAVE_PRODUCT_NAME "Tintwave")
set(TINTWAVE_PRODUCT_VERSION "beta1")
set(TINTWAVE_FILE_DESCRIPTION "HTMLでのグラデーションを作成します")
set(TINTWAVE_COMMENTS "HTMLで便利にきれいなグラデーションを。")
set(TINTWAVE_SPECIAL_BUILD "alpha")
set(TINTWAVE_INTERNAL_NAME "Tintwave")
set(TINTWAVE_ORIGINAL_FILENAME "Tintwave.exe")
set(TINTWAVE_COMPANY_NAME "Brackenrow")
set(TINTWAVE_LEGAL_COPYRIGHT "Copyright (C) 2026 Brackenrow")
# Reserved example domain: nothing is published there.
set(TINTWAVE_HOME_PAGE "http://tintwave.example.org/")
set(TINTWAVE_MAIL_ADDRESS "author@tintwave.example.org")

string(REPLACE "." "," TINTWAVE_FILE_VERSION_COMMAS ${TINTWAVE_FILE_VERSION})
