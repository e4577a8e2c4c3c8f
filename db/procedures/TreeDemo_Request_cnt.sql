-- The number of requests of one customer.
CREATE PROCEDURE TreeDemo_Request_cnt @customer AS
SELECT COUNT(*) AS Children
FROM TreeDemo_Request
WHERE Customer_ID = @customer;
