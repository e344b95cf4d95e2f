# FTP uploads (ftp_put.cpp) sit on libcurl, linked privately: no curl header leaves the layer.
find_package(CURL REQUIRED)
target_link_libraries(zpt_win PRIVATE CURL::libcurl)
