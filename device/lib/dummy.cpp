int device_lib_dummy;
